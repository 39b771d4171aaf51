#pragma once

#include "zsieveui_export.h"

#include <QWidget>

class QComboBox;

namespace ZSieveUi
{
// The relational match of a test: ":value" or ":count" and the operator ("gt", ...).
class ZSIEVEUI_TESTS_EXPORT SelectRelationalMatchType : public QWidget
{
    Q_OBJECT
public:
    explicit SelectRelationalMatchType(QWidget *parent = nullptr);
    ~SelectRelationalMatchType() override;

    // :value "gt"
    QString code() const;
    // Selects both by their Sieve text (matchType with its colon); an unknown one is reported
    // for the element name and leaves the first item.
    void setCode(const QString &matchType, const QString &relation, const QString &name, QString &error);

Q_SIGNALS:
    void valueChanged();

private:
    QComboBox *const mMatchType;
    QComboBox *const mRelation;
};
}
