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

// Qt's own texts anywhere in the program (the menu of every text box: Undo ... Select All,
// and the rest of Qt's widgets) in the edition's language while it lives: Qt's Korean
// translations (qtbase_ko of Qt's translations folder) with the program's own words laid
// over them in the Korean edition; Qt's source texts in the English edition.
class QtTranslationsInEdition {
public:
    explicit QtTranslationsInEdition(const UiTextTable& texts);
    ~QtTranslationsInEdition();
    QtTranslationsInEdition(const QtTranslationsInEdition&) = delete;
    QtTranslationsInEdition& operator=(const QtTranslationsInEdition&) = delete;

    // Whether Qt's own translations were found (the Korean edition only).
    bool qtTranslationsLoaded() const { return m_qt != nullptr; }

private:
    std::unique_ptr<QTranslator> m_qt;
    std::unique_ptr<QTranslator> m_own;
};

// The Korean text of one of Qt's dialog texts (by Qt's context and source text); empty
// when there is none.
QString KoreanQtText(const char* context, const char* sourceText);
