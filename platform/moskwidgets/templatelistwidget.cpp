/*
 * Keeps a list of text templates in which built-in and installed entries are locked and the user's
 * own can be added, edited and removed. Every entry goes through addItem(), which stores the text
 * and a default flag as item data; saving, editing, removing and the context menu all consult that
 * flag. Changes made through the slots are written to the INI file at once. TemplateManager adds
 * installed templates once, in its constructor, whereas loadTemplates() empties the list first, so
 * loading has to come before the manager is created.
 */
#include "templatelistwidget.h"

#include <zlocalizedstring.h>
#include <zmessagebox.h>

#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>

namespace MoskCommon
{
namespace
{
QString configPath(const QString &configName)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + configName;
}

// These names are the on-disk format: with a changed key, templates already saved would no longer
// be found.
const QString templatesArray = QStringLiteral("templates");
const QString nameKey = QStringLiteral("name");
const QString textKey = QStringLiteral("text");
}

class TemplateListWidgetPrivate
{
public:
    QString configName;
    QString newStuffConfigName;
};

// Leaves the list empty. A constructor cannot reach a subclass's builtInTemplates(), so
// loadTemplates() has to be called once the object is complete.
TemplateListWidget::TemplateListWidget(const QString &configName, QWidget *parent)
    : QListWidget(parent)
    , d(std::make_unique<TemplateListWidgetPrivate>())
{
    d->configName = configName;
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDragEnabled(true);
    connect(this, &QListWidget::itemDoubleClicked, this, &TemplateListWidget::slotModify);
}

TemplateListWidget::~TemplateListWidget() = default;

void TemplateListWidget::setZNewStuffConfigFile(const QString &configName)
{
    d->newStuffConfigName = configName;
}

QString TemplateListWidget::zNewStuffConfigFile() const
{
    return d->newStuffConfigName;
}

QListWidgetItem *TemplateListWidget::addItem(const QString &name, const QString &script, bool defaultTemplate)
{
    // Passing the list as parent appends the item and gives the list ownership of it.
    auto item = new QListWidgetItem(name, this);
    item->setData(Text, script);
    item->setData(DefaultTemplate, defaultTemplate);
    item->setIcon(defaultTemplate ? QIcon::fromTheme(QStringLiteral("lock")) : QIcon());
    return item;
}

void TemplateListWidget::addDefaultTemplate(const QString &name, const QString &script)
{
    addItem(name, script, true);
}

void TemplateListWidget::loadTemplates()
{
    // Deletes all items, including those added through addDefaultTemplate().
    clear();
    const QList<TemplateEntry> builtIns = builtInTemplates();
    for (const TemplateEntry &entry : builtIns) {
        addItem(entry.name, entry.script, true);
    }
    QSettings settings(configPath(d->configName), QSettings::IniFormat);
    // A missing file or array gives a count of 0, which leaves just the built-ins.
    const int count = settings.beginReadArray(templatesArray);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString name = settings.value(nameKey).toString();
        // An entry without a name is skipped, and so disappears from the file at the next save.
        if (!name.isEmpty()) {
            addItem(name, settings.value(textKey).toString(), false);
        }
    }
    settings.endArray();
}

void TemplateListWidget::saveTemplates()
{
    QSettings settings(configPath(d->configName), QSettings::IniFormat);
    // Clears the old array first: after going from three templates to two, the third entry's keys
    // would otherwise stay in the file.
    settings.remove(templatesArray);
    settings.beginWriteArray(templatesArray);
    int index = 0;
    for (int i = 0; i < count(); ++i) {
        const QListWidgetItem *templateItem = item(i);
        if (templateItem->data(DefaultTemplate).toBool()) {
            continue;
        }
        // Counts written entries rather than rows. With user templates in rows 1 and 3 and default
        // ones in rows 0 and 2, the array gets indexes 0 and 1 without a gap.
        settings.setArrayIndex(index++);
        settings.setValue(nameKey, templateItem->text());
        settings.setValue(textKey, templateItem->data(Text).toString());
    }
    settings.endArray();
    settings.sync();
}

QStringList TemplateListWidget::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

// The selection mode allows one item at a time, so the first is the whole drag. Without an item
// the null result means that no drag starts. The caller takes ownership of the returned object.
QMimeData *TemplateListWidget::mimeData(const QList<QListWidgetItem *> &items) const
{
    if (items.isEmpty()) {
        return nullptr;
    }
    auto mime = new QMimeData;
    mime->setText(items.first()->data(Text).toString());
    return mime;
}

QList<TemplateEntry> TemplateListWidget::builtInTemplates()
{
    return {};
}

// The base version declines, so slotAdd() adds nothing unless a subclass overrides this.
bool TemplateListWidget::createTemplate(QString &, QString &)
{
    return false;
}

bool TemplateListWidget::editTemplate(QString &, QString &, bool)
{
    return false;
}

void TemplateListWidget::slotAdd()
{
    QString name;
    QString script;
    if (createTemplate(name, script)) {
        setCurrentItem(addItem(name, script, false));
        saveTemplates();
    }
}

// Works on copies of the name and text, so a cancelled dialog leaves the item as it was.
void TemplateListWidget::slotModify(QListWidgetItem *item)
{
    if (!item) {
        return;
    }
    QString name = item->text();
    QString script = item->data(Text).toString();
    const bool defaultTemplate = item->data(DefaultTemplate).toBool();
    // The dialog is called first so that a default template can still be viewed; its result is
    // then dropped.
    if (editTemplate(name, script, defaultTemplate) && !defaultTemplate) {
        item->setText(name);
        item->setData(Text, script);
        saveTemplates();
    }
}

void TemplateListWidget::slotRemove(QListWidgetItem *item)
{
    if (!item || item->data(DefaultTemplate).toBool()) {
        return;
    }
    if (ZMessageBox::warningContinueCancel(this, i18n("Do you want to delete the template \"%1\"?", item->text()), i18nc("@title:window", "Delete Template"))
        != ZMessageBox::Continue) {
        return;
    }
    // Deleting the item also takes it out of the list. This has to precede the save, which would
    // otherwise write the template again.
    delete item;
    saveTemplates();
}

void TemplateListWidget::slotInsertTemplate(QListWidgetItem *item)
{
    if (item) {
        Q_EMIT insertTemplate(item->data(Text).toString());
    }
}

void TemplateListWidget::dropEvent(QDropEvent *event)
{
    // Templates are dragged out to an editor; the list itself takes nothing.
    event->ignore();
}

void TemplateListWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // Null when the click is on an empty area; the menu then offers just the add action.
    QListWidgetItem *templateItem = itemAt(event->pos());
    QMenu menu(this);
    if (templateItem) {
        menu.addAction(i18nc("@action", "Insert template"), this, [this, templateItem] {
            slotInsertTemplate(templateItem);
        });
        menu.addSeparator();
        const bool defaultTemplate = templateItem->data(DefaultTemplate).toBool();
        menu.addAction(defaultTemplate ? i18nc("@action", "Show…") : i18nc("@action", "Modify…"), this, [this, templateItem] {
            slotModify(templateItem);
        });
        if (!defaultTemplate) {
            menu.addAction(QIcon::fromTheme(QStringLiteral("edit-delete")), i18nc("@action", "Remove"), this, [this, templateItem] {
                slotRemove(templateItem);
            });
        }
        menu.addSeparator();
    }
    menu.addAction(QIcon::fromTheme(QStringLiteral("list-add")), i18nc("@action", "Add…"), this, &TemplateListWidget::slotAdd);
    // Blocks until the menu closes, which lets the menu live on the stack.
    menu.exec(event->globalPos());
}

class TemplateManagerPrivate
{
public:
    QList<TemplateEntry> mTemplates;
};

// The list widget becomes the QObject parent, so the manager is destroyed along with it.
TemplateManager::TemplateManager(const QString &relativeTemplateDir, TemplateListWidget *templateListWidget)
    : QObject(templateListWidget)
    , d(std::make_unique<TemplateManagerPrivate>())
{
    const QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, relativeTemplateDir, QStandardPaths::LocateDirectory);
    QStringList seen;
    for (const QString &folder : folders) {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.siv")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &info : files) {
            // The user's data folder comes first and hides the same name further down.
            if (seen.contains(info.completeBaseName())) {
                continue;
            }
            QFile file(info.filePath());
            if (!file.open(QIODevice::ReadOnly)) {
                continue;
            }
            // Recorded only after a successful open, so an unreadable file does not hide one of
            // the same name in a later folder.
            seen.append(info.completeBaseName());
            // Only the last suffix is dropped: "reply.work.siv" is listed as "reply.work".
            const TemplateEntry entry{info.completeBaseName(), QString::fromUtf8(file.readAll())};
            d->mTemplates.append(entry);
            templateListWidget->addDefaultTemplate(entry.name, entry.script);
        }
    }
}

TemplateManager::~TemplateManager() = default;

QList<TemplateEntry> TemplateManager::templates() const
{
    return d->mTemplates;
}
}
