/*
 * Reads and writes single entries of one named group in the INI file that
 * ZWindowStateSaver::stateConfigFile() names. Each access builds its own QSettings, enters the
 * group and leaves the writing to the QSettings destructor, so the object holds nothing but the
 * group name. The integer lists pass through readEntry and writeEntry as string lists.
 */
#include "zstateconfiggroup.h"
#include "zwindowstatesaver.h"

#include <QSettings>

ZStateConfigGroup::ZStateConfigGroup(const QString &groupName)
    : mGroupName(groupName)
{
}

QString ZStateConfigGroup::name() const
{
    return mGroupName;
}

bool ZStateConfigGroup::hasKey(const QString &key) const
{
    QSettings state(ZWindowStateSaver::stateConfigFile(), QSettings::IniFormat);
    state.beginGroup(mGroupName);
    return state.contains(key);
}

QVariant ZStateConfigGroup::readEntry(const QString &key, const QVariant &defaultValue) const
{
    QSettings state(ZWindowStateSaver::stateConfigFile(), QSettings::IniFormat);
    state.beginGroup(mGroupName);
    return state.value(key, defaultValue);
}

void ZStateConfigGroup::writeEntry(const QString &key, const QVariant &value)
{
    QSettings state(ZWindowStateSaver::stateConfigFile(), QSettings::IniFormat);
    state.beginGroup(mGroupName);
    state.setValue(key, value);
}

QList<int> ZStateConfigGroup::readIntList(const QString &key, const QList<int> &defaultValue) const
{
    // No default is passed on, so a missing key comes back as an invalid QVariant and can be told
    // from a stored value.
    const QVariant stored = readEntry(key);
    if (!stored.isValid()) {
        return defaultValue;
    }
    // Stored as a comma-separated list so that the file stays readable.
    const QStringList parts = stored.toStringList();
    QList<int> values;
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (!ok) {
            // One bad part rejects the whole list: "120, x" gives defaultValue, not {120}.
            return defaultValue;
        }
        values.append(value);
    }
    return values.isEmpty() ? defaultValue : values;
}

void ZStateConfigGroup::writeIntList(const QString &key, const QList<int> &value)
{
    QStringList parts;
    for (int v : value) {
        parts.append(QString::number(v));
    }
    writeEntry(key, parts);
}
