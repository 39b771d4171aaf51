#pragma once

#include "zsieveui_export.h"

#include <plaintexteditor.h>

#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QPaintEvent;
class QPalette;

namespace ScribaAutoGenerate
{
class TextAutoGenerateManager;
}

namespace ZSyntaxHighlighting
{
class Repository;
class Theme;
}

namespace ZSieveUi
{
class SieveTextEditPrivate;

// The plain-text control in which a Sieve script is edited: highlighting, completion of
// keywords and the server's extensions, line numbers, help on the keyword under the cursor,
// comment commands and case conversions.
class ZSIEVEUI_EXPORT SieveTextEdit : public ScribaEditor::PlainTextEditor
{
    Q_OBJECT
public:
    // From a keyword to its help: no value when the keyword has no help topic, otherwise the
    // topic's page (empty when the topic has none).
    using KeywordHelp = std::function<std::optional<QUrl>(const QString &keyword)>;

    explicit SieveTextEdit(QWidget *parent = nullptr);
    ~SieveTextEdit() override;

    // The completion list becomes the base words followed by the capabilities.
    void setSieveCapabilities(const QStringList &capabilities);
    // The host's text generator (not owned); null changes nothing.
    void setTextAutoGenerateManager(ScribaAutoGenerate::TextAutoGenerateManager *manager);
    void setShowHelpMenu(bool show);
    // Where keyword help comes from; without one no keyword has help.
    void setKeywordHelp(const KeywordHelp &help);

    void comment();
    void uncomment();
    void upperCase();
    void lowerCase();
    void sentenceCase();
    void reverseCase();

    bool isWordWrap() const;
    void setWordWrap(bool on);

    int lineNumberAreaWidth() const;
    void lineNumberAreaPaintEvent(QPaintEvent *event);

    // The base completion words, the same for every control.
    static QStringList completionWordList();

Q_SIGNALS:
    void openHelp(const QUrl &url);
    void editRule(const QString &selectedText);
    void insertRule();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void createHighlighter() override;
    void addExtraMenuEntry(QMenu *menu, QPoint position) override;
    Versa::SpellCheckDecorator *createSpellCheckDecorator() override;
    void updateHighLighter() override;
    void clearDecorator() override;

private:
    std::unique_ptr<SieveTextEditPrivate> const d;
};

// The one syntax repository of the process, made on first use; callers never own it.
ZSIEVEUI_EXPORT const ZSyntaxHighlighting::Repository *sharedRepository();
// Its dark default theme for a palette whose Base colour is dark, else its light one.
ZSIEVEUI_EXPORT ZSyntaxHighlighting::Theme defaultThemeForPalette(const QPalette &palette);
}
