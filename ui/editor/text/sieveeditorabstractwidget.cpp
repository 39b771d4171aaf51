#include "sieveeditorabstractwidget.h"

namespace ZSieveUi
{
class SieveEditorAbstractWidgetPrivate
{
public:
    ZSieveCore::SieveImapAccountSettings mSettings;
};

SieveEditorAbstractWidget::SieveEditorAbstractWidget(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<SieveEditorAbstractWidgetPrivate>())
{
}

SieveEditorAbstractWidget::~SieveEditorAbstractWidget() = default;

QString SieveEditorAbstractWidget::currentScript() const
{
    return {};
}

void SieveEditorAbstractWidget::setImportScript(const QString &script)
{
    Q_UNUSED(script)
}

ZSieveCore::SieveImapAccountSettings SieveEditorAbstractWidget::sieveImapAccountSettings() const
{
    return d->mSettings;
}

void SieveEditorAbstractWidget::setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &settings)
{
    d->mSettings = settings;
}
}
