/*
 * Keeps dialog sizes in a settings file, one Size entry per name.
 */
#include "dialogsize_p.h"

#include <QDialog>
#include <QSettings>
#include <QStandardPaths>

namespace ZSieveUi
{
namespace
{
QString stateFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/zsieveuistaterc");
}
}

void keepDialogSize(QDialog *dialog, const QString &name, const QSize &defaultSize)
{
    QSettings state(stateFile(), QSettings::IniFormat);
    const QSize size = state.value(name + QStringLiteral("/Size"), defaultSize).toSize();
    // An entry that does not hold a size gives QSize(-1, -1), which is not valid, so the default
    // is used.
    dialog->resize(size.isValid() ? size : defaultSize);
    // The finished signal comes on accept and reject alike, so both store the size.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, name] {
        QSettings finished(stateFile(), QSettings::IniFormat);
        finished.setValue(name + QStringLiteral("/Size"), dialog->size());
    });
}
}
