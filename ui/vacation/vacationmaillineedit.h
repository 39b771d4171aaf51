#pragma once

#include "zsieveui_export.h"

#include <QLineEdit>

namespace ZSieveUi
{
// The alias line of the out-of-office form, which colours itself when its text does not parse.
class ZSIEVEUI_TESTS_EXPORT VacationMailLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit VacationMailLineEdit(QWidget *parent = nullptr);
    ~VacationMailLineEdit() override;

    void setErrorStyle(bool error);
};
}
