#pragma once

#include "zsieveui_export.h"

#include <QWidget>

#include <memory>

namespace ZSieveUi
{
class SieveTextEdit;
class SieveTextEditWidgetPrivate;

// A script text control with a slide-in find and replace bar, for the places that need an
// editor without the whole text page.
class ZSIEVEUI_EXPORT SieveTextEditWidget : public QWidget
{
    Q_OBJECT
public:
    // Takes the given control (a subclass keeps its own behaviour), or makes one when null.
    explicit SieveTextEditWidget(SieveTextEdit *customTextEdit, QWidget *parent = nullptr);
    explicit SieveTextEditWidget(QWidget *parent = nullptr);
    ~SieveTextEditWidget() override;

    SieveTextEdit *textEdit() const;
    void setReadOnly(bool readOnly);

public Q_SLOTS:
    void slotReplace();
    void slotFind();

private:
    std::unique_ptr<SieveTextEditWidgetPrivate> const d;
};
}
