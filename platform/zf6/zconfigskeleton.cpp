/*
 * Binds variables of the caller to entries of layered INI files. Items are created for the group
 * set last with setCurrentGroup() and refer to the caller's variables, which therefore have to
 * outlive their use here. read() resets the variables to their defaults and then applies the files
 * from the system directories up to the user's, so a later file overrides an earlier one entry by
 * entry. save() writes to the user's file alone.
 */
#include "zconfigskeleton.h"
#include "zf6_debug.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

ZConfigSkeletonItem::ZConfigSkeletonItem(const QString &group, const QString &key)
    : mGroup(group)
    , mKey(key)
    , mName(key)
{
}

ZConfigSkeletonItem::~ZConfigSkeletonItem() = default;

QString ZConfigSkeletonItem::group() const
{
    return mGroup;
}

QString ZConfigSkeletonItem::key() const
{
    return mKey;
}

QString ZConfigSkeletonItem::name() const
{
    return mName;
}

void ZConfigSkeletonItem::setName(const QString &name)
{
    mName = name;
}

QString ZConfigSkeletonItem::label() const
{
    return mLabel;
}

void ZConfigSkeletonItem::setLabel(const QString &label)
{
    mLabel = label;
}

ZConfigSkeleton::ItemBool::ItemBool(const QString &group, const QString &key, bool &reference, bool defaultValue)
    : ZConfigSkeletonGenericItem<bool>(group, key, reference, defaultValue)
{
}

// Text is compared without regard to case or outer blanks, so " Yes " gives true. An unknown word
// such as "maybe" is logged and leaves the variable as the default or an earlier file set it.
void ZConfigSkeleton::ItemBool::readStored(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::Bool) {
        mReference = stored.toBool();
        return;
    }
    // QVariant::toBool() would take any unknown word for true.
    const QString text = stored.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("on") || text == QLatin1String("yes") || text == QLatin1String("1")) {
        mReference = true;
    } else if (text == QLatin1String("false") || text == QLatin1String("off") || text == QLatin1String("no") || text == QLatin1String("0")) {
        mReference = false;
    } else {
        qCWarning(ZF6_LOG) << "not a yes/no value for" << key() << ":" << text;
    }
}

QVariant ZConfigSkeleton::ItemBool::toStored() const
{
    return mReference;
}

ZConfigSkeleton::ItemString::ItemString(const QString &group, const QString &key, QString &reference, const QString &defaultValue)
    : ZConfigSkeletonGenericItem<QString>(group, key, reference, defaultValue)
{
}

void ZConfigSkeleton::ItemString::readStored(const QVariant &stored)
{
    // An unquoted text with commas comes back from an INI file as a list.
    if (stored.typeId() == QMetaType::QStringList) {
        // The spacing around the commas is lost by now, so "a,b" in the file becomes "a, b".
        mReference = stored.toStringList().join(QLatin1String(", "));
    } else {
        mReference = stored.toString();
    }
}

QVariant ZConfigSkeleton::ItemString::toStored() const
{
    return mReference;
}

class ZConfigSkeleton::Private
{
public:
    // QSettings keeps the keys of an INI file's [General] section at its top level.
    static QString entryName(const ZConfigSkeletonItem *item)
    {
        if (item->group() == QLatin1String("General")) {
            return item->key();
        }
        // Group "Editor" with key "Wrap" gives "Editor/Wrap", while the same key in group
        // "General" gives plain "Wrap".
        return item->group() + QLatin1Char('/') + item->key();
    }

    // Lowest precedence first: the system directories from the last to the first, then the user's.
    QStringList readPaths() const
    {
        QStringList paths;
        const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
        const QString userPath = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // standardLocations() lists the directory of highest precedence first, hence the walk from
        // the end. The user's directory is left out here because its file is appended last;
        // otherwise it would be read twice.
        for (auto it = locations.crbegin(); it != locations.crend(); ++it) {
            if (*it != userPath) {
                paths.append(*it + QLatin1Char('/') + configName);
            }
        }
        paths.append(userFilePath());
        return paths;
    }

    QString userFilePath() const
    {
        // An absolute name is the file itself and is not looked up below the configuration
        // directory.
        if (QDir::isAbsolutePath(configName)) {
            return configName;
        }
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + configName;
    }

    QString configName;
    QString currentGroup;
    QList<ZConfigSkeletonItem *> items;
};

ZConfigSkeleton::ZConfigSkeleton(const QString &configName, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->configName = configName;
}

ZConfigSkeleton::~ZConfigSkeleton()
{
    // Items passed to addItem() are deleted here as well, so a caller must neither delete them nor
    // add one twice.
    qDeleteAll(d->items);
}

QString ZConfigSkeleton::configName() const
{
    return d->configName;
}

QString ZConfigSkeleton::configFilePath() const
{
    return d->userFilePath();
}

void ZConfigSkeleton::setCurrentGroup(const QString &group)
{
    d->currentGroup = group;
}

QString ZConfigSkeleton::currentGroup() const
{
    return d->currentGroup;
}

ZConfigSkeleton::ItemBool *ZConfigSkeleton::addItemBool(const QString &name, bool &reference, bool defaultValue, const QString &key)
{
    // The group is fixed now: a later setCurrentGroup() does not move the item. Without a key the
    // name serves as key too.
    auto item = new ItemBool(d->currentGroup, key.isEmpty() ? name : key, reference, defaultValue);
    addItem(item, name);
    return item;
}

ZConfigSkeleton::ItemString *ZConfigSkeleton::addItemString(const QString &name, QString &reference, const QString &defaultValue, const QString &key)
{
    auto item = new ItemString(d->currentGroup, key.isEmpty() ? name : key, reference, defaultValue);
    addItem(item, name);
    return item;
}

void ZConfigSkeleton::addItem(ZConfigSkeletonItem *item, const QString &name)
{
    if (!item) {
        return;
    }
    // With an empty name the item keeps its present one, which its constructor set to the key.
    if (!name.isEmpty()) {
        item->setName(name);
    }
    // Gives the variable its default at once, so it can be used before read().
    item->setDefault();
    d->items.append(item);
}

QList<ZConfigSkeletonItem *> ZConfigSkeleton::items() const
{
    return d->items;
}

ZConfigSkeletonItem *ZConfigSkeleton::findItem(const QString &name) const
{
    // If several items share a name, the one added first is found.
    const auto it = std::find_if(d->items.cbegin(), d->items.cend(), [&name](const ZConfigSkeletonItem *item) {
        return item->name() == name;
    });
    return it == d->items.cend() ? nullptr : *it;
}

void ZConfigSkeleton::read()
{
    // Starting from the defaults drops unsaved changes and values whose entries have since gone
    // from the files.
    setDefaults();
    for (const QString &path : d->readPaths()) {
        if (!QFileInfo::exists(path)) {
            continue;
        }
        const QSettings settings(path, QSettings::IniFormat);
        for (ZConfigSkeletonItem *item : std::as_const(d->items)) {
            const QString entry = Private::entryName(item);
            // An entry absent from this file keeps the value from the layers below. If a system
            // file says false and the user's file lacks the entry, the result is false.
            if (settings.contains(entry)) {
                item->readStored(settings.value(entry));
            }
        }
    }
}

bool ZConfigSkeleton::save()
{
    const QString path = d->userFilePath();
    // mkpath() also succeeds when the directory exists already.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qCWarning(ZF6_LOG) << "cannot create the directory of" << path;
        return false;
    }
    QSettings settings(path, QSettings::IniFormat);
    for (const ZConfigSkeletonItem *item : std::as_const(d->items)) {
        // Values equal to their default are written too, so after a save they hide later changes
        // in the system files. Entries in the file that have no item here are kept.
        settings.setValue(Private::entryName(item), item->toStored());
    }
    // setValue() may just change QSettings' memory; writing now lets status() report a failure
    // before this method returns.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        qCWarning(ZF6_LOG) << "cannot write" << path;
        return false;
    }
    return true;
}

void ZConfigSkeleton::setDefaults()
{
    // Changes the variables alone; the files stay as they are until save().
    for (ZConfigSkeletonItem *item : std::as_const(d->items)) {
        item->setDefault();
    }
}
