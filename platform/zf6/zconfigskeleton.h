#pragma once

#include "zf6_export.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

// One typed setting of a ZConfigSkeleton: a key in a group, bound to a member of the object
// that owns the skeleton, with its default and a label for settings dialogs.
class ZF6_EXPORT ZConfigSkeletonItem
{
public:
    ZConfigSkeletonItem(const QString &group, const QString &key);
    virtual ~ZConfigSkeletonItem();

    ZConfigSkeletonItem(const ZConfigSkeletonItem &) = delete;
    ZConfigSkeletonItem &operator=(const ZConfigSkeletonItem &) = delete;

    QString group() const;
    QString key() const;
    // The name the item is found by; the key unless the skeleton was given another.
    QString name() const;
    void setName(const QString &name);
    QString label() const;
    void setLabel(const QString &label);

    // The bound member's value, and a way to change it without knowing its type.
    virtual QVariant property() const = 0;
    virtual void setProperty(const QVariant &value) = 0;
    virtual void setDefault() = 0;
    virtual bool isDefault() const = 0;

    // Takes a value as the file holds it; a text that does not fit the type leaves the member alone.
    virtual void readStored(const QVariant &stored) = 0;
    virtual QVariant toStored() const = 0;

private:
    QString mGroup;
    QString mKey;
    QString mName;
    QString mLabel;
};

template<typename T>
class ZConfigSkeletonGenericItem : public ZConfigSkeletonItem
{
public:
    ZConfigSkeletonGenericItem(const QString &group, const QString &key, T &reference, const T &defaultValue)
        : ZConfigSkeletonItem(group, key)
        , mReference(reference)
        , mDefault(defaultValue)
    {
    }

    T value() const
    {
        return mReference;
    }
    void setValue(const T &value)
    {
        mReference = value;
    }
    T defaultValue() const
    {
        return mDefault;
    }

    QVariant property() const override
    {
        return QVariant::fromValue(mReference);
    }
    void setProperty(const QVariant &value) override
    {
        mReference = qvariant_cast<T>(value);
    }
    void setDefault() override
    {
        mReference = mDefault;
    }
    bool isDefault() const override
    {
        return mReference == mDefault;
    }

protected:
    T &mReference;
    const T mDefault;
};

// Typed settings kept in an INI file of the user's configuration directory (XDG_CONFIG_HOME).
// The same file in the system configuration directories (XDG_CONFIG_DIRS) gives the values an
// administrator chose; the user's file overrides them, and a missing file gives the defaults.
class ZF6_EXPORT ZConfigSkeleton : public QObject
{
    Q_OBJECT
public:
    class ZF6_EXPORT ItemBool : public ZConfigSkeletonGenericItem<bool>
    {
    public:
        ItemBool(const QString &group, const QString &key, bool &reference, bool defaultValue);
        void readStored(const QVariant &stored) override;
        QVariant toStored() const override;
    };

    class ZF6_EXPORT ItemString : public ZConfigSkeletonGenericItem<QString>
    {
    public:
        ItemString(const QString &group, const QString &key, QString &reference, const QString &defaultValue);
        void readStored(const QVariant &stored) override;
        QVariant toStored() const override;
    };

    // configName is a file name in the configuration directories, such as "examplerc".
    explicit ZConfigSkeleton(const QString &configName, QObject *parent = nullptr);
    ~ZConfigSkeleton() override;

    QString configName() const;
    // The user's file, where save() writes.
    QString configFilePath() const;

    void setCurrentGroup(const QString &group);
    QString currentGroup() const;

    // Items are added to the current group under key (the name when key is empty); the
    // skeleton owns them, and the bound members start at their defaults.
    ItemBool *addItemBool(const QString &name, bool &reference, bool defaultValue = false, const QString &key = {});
    ItemString *addItemString(const QString &name, QString &reference, const QString &defaultValue = {}, const QString &key = {});
    void addItem(ZConfigSkeletonItem *item, const QString &name = {});

    // In the order they were added.
    QList<ZConfigSkeletonItem *> items() const;
    ZConfigSkeletonItem *findItem(const QString &name) const;

    // Reads every item from the files; what no file holds takes its default.
    void read();
    // Writes every item to the user's file; false when that could not be written.
    bool save();
    void setDefaults();

private:
    class Private;
    std::unique_ptr<Private> d;
};
