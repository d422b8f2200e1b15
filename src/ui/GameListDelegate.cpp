#include "ui/GameListDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>

namespace {

// The cell's text as one laid-out line of `width`, elided as the style elides it.
void LayOutLine(QTextLayout& layout, const QString& text, const QStyleOptionViewItem& option, int width)
{
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    layout.setText(text);
    layout.setFont(option.font);
    layout.setTextOption(textOption);
    // The glyphs shaped for the line are kept for its drawing, not shaped a second time.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    layout.endLayout();
}

bool StyleLaysOutItself(const QStyleOptionViewItem& option)
{
    return !option.showDecorationSelected || (option.features & QStyleOptionViewItem::WrapText)
           || (option.state & QStyle::State_Editing) || option.text.contains(QLatin1Char('\n'))
           || option.text.contains(QChar::LineSeparator);
}

// A cell in which the style would draw nothing but its text: no highlight, hover, focus,
// background, check box or icon. Most cells of a page are such; the style's item drawing
// costs as much as their text even when it draws nothing.
bool StyleDrawsNothingBesideText(const QStyleOptionViewItem& option)
{
    return !(option.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver))
           && !(option.features & QStyleOptionViewItem::HasCheckIndicator) && option.icon.isNull()
           && option.backgroundBrush.style() == Qt::NoBrush;
}

} // namespace

void GameListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (StyleLaysOutItself(cell)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = cell.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The style draws the background, the icon and the focus; with the whole row
    // highlighted, the text's place does not depend on the text.
    const QString text = cell.text;
    cell.text.clear();
    if (!StyleDrawsNothingBesideText(cell))
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (text.isEmpty())
        return;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget).adjusted(margin, 0, -margin, 0);

    const LineKey key{text, textRect.width(),
                      int(cell.textElideMode) | int(cell.displayAlignment) << 4 | int(cell.direction) << 16};
    Line* laidOut = m_lines.object(key);
    if (!laidOut || laidOut->font != cell.font) {
        laidOut = new Line{cell.font, {}};
        QTextLayout& layout = laidOut->layout;
        LayOutLine(layout, text, cell, textRect.width());
        if (cell.textElideMode != Qt::ElideNone && layout.lineAt(0).naturalTextWidth() > textRect.width())
            LayOutLine(layout, QFontMetrics(cell.font).elidedText(text, cell.textElideMode, textRect.width()), cell,
                       textRect.width());
        m_lines.insert(key, laidOut);
    }
    const QTextLayout& layout = laidOut->layout;
    const QTextLine line = layout.lineAt(0);
    const QSize used(int(line.naturalTextWidth()), int(line.height()));
    const QPoint at =
        QStyle::alignedRect(cell.direction, cell.displayAlignment & Qt::AlignVertical_Mask, used, textRect).topLeft();

    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->save();
    painter->setPen(
        cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    layout.draw(painter, QPointF(textRect.x(), at.y()));
    painter->restore();
}
