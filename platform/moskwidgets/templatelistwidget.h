#pragma once

#include "moskcommonwidgets_export.h"

#include <QList>
#include <QListWidget>
#include <QString>

#include <memory>

namespace MoskCommon
{
struct MOSKCOMMONWIDGETS_EXPORT TemplateEntry {
    QString name;
    QString script;
};

class TemplateListWidgetPrivate;

// A list of text templates: built-in ones, the user's own (kept in a configuration file of the
// user's configuration folder) and installed ones. Subclasses supply the built-ins and the
// dialogs that create and edit a template. Dragging an item carries its text.
class MOSKCOMMONWIDGETS_EXPORT TemplateListWidget : public QListWidget
{
    Q_OBJECT
public:
    enum TemplateData {
        Text = Qt::UserRole + 1,
        // Built-in and installed templates cannot be changed or removed.
        DefaultTemplate = Qt::UserRole + 2,
    };

    explicit TemplateListWidget(const QString &configName, QWidget *parent = nullptr);
    ~TemplateListWidget() override;

    // The downloadable-content configuration for getting templates from the net. Kept for the
    // host; this list offers no download.
    void setZNewStuffConfigFile(const QString &configName);
    QString zNewStuffConfigFile() const;

    // Fills the list: the built-ins, then the user's templates from the configuration file.
    void loadTemplates();
    // Writes the user's templates to the configuration file.
    void saveTemplates();
    // Adds a template that cannot be changed (an installed one).
    void addDefaultTemplate(const QString &name, const QString &script);

    QStringList mimeTypes() const override;

public Q_SLOTS:
    void slotAdd();
    void slotModify(QListWidgetItem *item);
    void slotRemove(QListWidgetItem *item);
    void slotInsertTemplate(QListWidgetItem *item);

Q_SIGNALS:
    void insertTemplate(const QString &text);

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
    virtual QList<TemplateEntry> builtInTemplates();
    // Asks for a new template; true with name and script filled in when the user accepted.
    virtual bool createTemplate(QString &templateName, QString &templateScript);
    // Shows a template for editing (read-only when it is a default one); true when accepted.
    virtual bool editTemplate(QString &templateName, QString &templateScript, bool defaultTemplate);

    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QListWidgetItem *addItem(const QString &name, const QString &script, bool defaultTemplate);

    std::unique_ptr<TemplateListWidgetPrivate> const d;
};

class TemplateManagerPrivate;

// Adds to a template list the templates installed under a folder of the data folders: every
// "*.siv" file there is one, named by the file's base name.
class MOSKCOMMONWIDGETS_EXPORT TemplateManager : public QObject
{
    Q_OBJECT
public:
    TemplateManager(const QString &relativeTemplateDir, TemplateListWidget *templateListWidget);
    ~TemplateManager() override;

    // What was found, in the order added.
    QList<TemplateEntry> templates() const;

private:
    std::unique_ptr<TemplateManagerPrivate> const d;
};
}
