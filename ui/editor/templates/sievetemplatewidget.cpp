/*
 * Stacks a title over the template list and links the list to the outside: a template to insert
 * goes out through the signal, capabilities and the text generator go in through the setters.
 */
#include "sievetemplatewidget.h"
#include "sievetemplatelistwidget.h"

#include <zlocalizedstring.h>

#include <QLabel>
#include <QVBoxLayout>

namespace ZSieveUi
{
SieveTemplateWidget::SieveTemplateWidget(const QString &title, QWidget *parent)
    : QWidget(parent)
    , mListTemplate(new SieveTemplateListWidget(QStringLiteral("sievetemplaterc"), this))
{
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(new QLabel(title, this));
    mListTemplate->setObjectName(QStringLiteral("sievetemplatelistwidget"));
    mListTemplate->setWhatsThis(i18n("You can drag and drop element on editor to import template"));
    // Signal to signal: the text goes out unchanged, and the receiver decides where it is
    // inserted.
    connect(mListTemplate, &SieveTemplateListWidget::insertTemplate, this, &SieveTemplateWidget::insertTemplate);
    layout->addWidget(mListTemplate);
}

SieveTemplateWidget::~SieveTemplateWidget() = default;

// Nothing is kept in the pane; the list holds the value for its dialogs and drags.
void SieveTemplateWidget::setSieveCapabilities(const QStringList &capabilities)
{
    mListTemplate->setSieveCapabilities(capabilities);
}

void SieveTemplateWidget::setTextAutoGenerateManager(ScribaAutoGenerate::TextAutoGenerateManager *manager)
{
    mListTemplate->setTextAutoGenerateManager(manager);
}
}
