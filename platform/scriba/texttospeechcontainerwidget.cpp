/*
 * Speaks texts through Qt's speech engine and shows a bar with a stop button while speech is
 * running or paused. say() creates the engine for the first text it can speak. From then on the
 * engine's state changes show and hide the bar, and stop() ends the speech and hides the bar
 * directly.
 */
#include "texttospeechcontainerwidget.h"

#include <zlocalizedstring.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QTextToSpeech>
#include <QToolButton>

namespace ScribaSpeech
{
class TextToSpeechContainerWidgetPrivate
{
public:
    // Null until say() first needs it, so stop() has to test it.
    QTextToSpeech *speech = nullptr;
};

TextToSpeechContainerWidget::TextToSpeechContainerWidget(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<TextToSpeechContainerWidgetPrivate>())
{
    auto layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    auto stopButton = new QToolButton(this);
    stopButton->setObjectName(QStringLiteral("stopbutton"));
    stopButton->setIcon(QIcon::fromTheme(QStringLiteral("media-playback-stop")));
    stopButton->setToolTip(i18nc("@info:tooltip", "Stop"));
    connect(stopButton, &QToolButton::clicked, this, &TextToSpeechContainerWidget::stop);
    layout->addWidget(stopButton);
    layout->addWidget(new QLabel(i18n("Speaking…"), this));
    layout->addStretch(1);
    hide();
}

TextToSpeechContainerWidget::~TextToSpeechContainerWidget() = default;

bool TextToSpeechContainerWidget::isAvailable() const
{
    return !QTextToSpeech::availableEngines().isEmpty();
}

void TextToSpeechContainerWidget::say(const QString &text)
{
    if (text.isEmpty() || !isAvailable()) {
        return;
    }
    if (!d->speech) {
        d->speech = new QTextToSpeech(this);
        connect(d->speech, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
            setVisible(state == QTextToSpeech::Speaking || state == QTextToSpeech::Paused);
        });
    }
    // Creating the engine can already fail, so its state is checked between construction and
    // speaking.
    if (d->speech->state() == QTextToSpeech::Error) {
        return;
    }
    d->speech->say(text);
}

void TextToSpeechContainerWidget::stop()
{
    if (d->speech) {
        d->speech->stop();
    }
    hide();
}
}
