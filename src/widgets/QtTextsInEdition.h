#pragma once

#include <QTranslator>
#include <memory>

class UiTextTable;

// Qt's own dialogs (the file dialog, with its buttons, tooltips, columns, menu and
// messages) speak English. While one of these lives in the Korean edition, Qt's texts of
// those dialogs come in Korean; the English edition keeps Qt's source texts.
class QtTextsInEdition {
public:
    explicit QtTextsInEdition(const UiTextTable& texts);
    ~QtTextsInEdition();
    QtTextsInEdition(const QtTextsInEdition&) = delete;
    QtTextsInEdition& operator=(const QtTextsInEdition&) = delete;

private:
    std::unique_ptr<QTranslator> m_translator;
};

// The Korean text of one of Qt's dialog texts (by Qt's context and source text); empty
// when there is none.
QString KoreanQtText(const char* context, const char* sourceText);
