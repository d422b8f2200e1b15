/*
 * Gives hand-built message boxes Korean names for their standard buttons in the Korean edition,
 * and a least width set by the caption. It also shows a modal box that answers the way Qt's static
 * boxes do. PrepareMessageBox renames the buttons the box already has and appends a fixed-width,
 * zero-height spacer row that spans the whole grid. ShowMessageBox builds a box, prepares it, runs
 * it and maps the outcome to a standard button.
 */
#include "widgets/MessageBoxes.h"

#include "core/UiTextLoader.h"
#include "widgets/InputBox.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QSpacerItem>

namespace {

void NameButtonsInKorean(QMessageBox& box)
{
    const struct {
        QMessageBox::StandardButton button;
        const char* text;
    } korean[] = {
        {QMessageBox::Yes, "예"},
        {QMessageBox::No, "아니요"},
        {QMessageBox::Ok, "확인"},
        {QMessageBox::Cancel, "취소"},
    };
    // Only the buttons the box already has are renamed, so a button added after PrepareMessageBox
    // keeps Qt's English name.
    for (const auto& k : korean) {
        // button() gives null for a standard button the box was not built with; that entry is
        // skipped, so an Ok-only box leaves Yes, No and Cancel alone.
        if (QAbstractButton* button = box.button(k.button))
            button->setText(QString::fromUtf8(k.text));
    }
}

} // namespace

void PrepareMessageBox(QMessageBox& box, const UiTextTable& texts)
{
    if (IsKoreanMode(texts))
        NameButtonsInKorean(box);
    // The box sizes itself to its layout's least size, which a fixed spacer across it raises.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleBarWidth(box, box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

QMessageBox::StandardButton ShowMessageBox(QWidget* parent, const UiTextTable& texts, QMessageBox::Icon icon,
                                           const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    PrepareMessageBox(box, texts);
    // As QMessageBox's static boxes answer.
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    // Otherwise the clicked button's standard value; for example, a Yes|No box answered No gives
    // QMessageBox::No.
    return box.standardButton(box.clickedButton());
}
