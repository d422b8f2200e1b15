#include "widgets/InputBox.h"

#include "core/UiTextIds.h"
#include "core/UiTextTable.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QInputDialog>
#include <algorithm>

namespace {

// Room for a folder or file name of this many average characters.
constexpr int kNameCharacters = 40;
// The title bar's icon and its three buttons, in lines of text: window managers draw them
// about two lines square each.
constexpr int kTitleBarButtonLines = 8;

// The least width of an input box captioned `title`.
int InputBoxMinimumWidth(const QWidget& box, const QString& title)
{
    return std::max(TitleBarWidth(box, title), kNameCharacters * QFontMetrics(box.font()).averageCharWidth());
}

} // namespace

std::optional<QString> AskInputBox(QWidget* parent, const QString& title, const QString& prompt, const QString& suggested,
                                   const UiTextTable* texts)
{
    QInputDialog box(parent);
    if (texts) {
        if (const QString ok = texts->text(kTextOk); !ok.isEmpty())
            box.setOkButtonText(ok);
        if (const QString cancel = texts->text(kTextCancel); !cancel.isEmpty())
            box.setCancelButtonText(cancel);
    }
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(suggested);
    // The box's layout holds it to its contents' least size: a strut across its column
    // widens the box and so the line. The box makes its layout when first measured.
    static_cast<void>(box.minimumSizeHint());
    if (auto* column = qobject_cast<QBoxLayout*>(box.layout()))
        column->addStrut(InputBoxMinimumWidth(box, title));
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

int TitleBarWidth(const QWidget& window, const QString& title)
{
    const QFont font = window.font();
    // Title bars usually set their caption in bold.
    QFont bold = font;
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarButtonLines * QFontMetrics(font).height();
}
