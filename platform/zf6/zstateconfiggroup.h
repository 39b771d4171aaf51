#pragma once

#include "zf6_export.h"

#include <QList>
#include <QString>
#include <QVariant>

// One group of the user's state configuration, the file that also keeps the dialog sizes
// (ZWindowStateSaver::stateConfigFile): splitter sizes and the like, read when a widget is
// built and written when it goes. Each call reads or writes the file at once.
class ZF6_EXPORT ZStateConfigGroup
{
public:
    explicit ZStateConfigGroup(const QString &groupName);

    QString name() const;
    bool hasKey(const QString &key) const;

    QVariant readEntry(const QString &key, const QVariant &defaultValue = {}) const;
    void writeEntry(const QString &key, const QVariant &value);
    // A list of integers; defaultValue when the key is missing or holds anything else.
    QList<int> readIntList(const QString &key, const QList<int> &defaultValue = {}) const;
    void writeIntList(const QString &key, const QList<int> &value);

private:
    QString mGroupName;
};
