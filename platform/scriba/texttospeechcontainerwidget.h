#pragma once

#include "scriba_export.h"

#include <QWidget>

#include <memory>

namespace ScribaSpeech
{
class TextToSpeechContainerWidgetPrivate;

// Reads texts aloud through the system's speech engine and shows a small stop bar while it
// speaks. Without an engine it stays hidden and does nothing.
class SCRIBA_EXPORT TextToSpeechContainerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TextToSpeechContainerWidget(QWidget *parent = nullptr);
    ~TextToSpeechContainerWidget() override;

    bool isAvailable() const;

public Q_SLOTS:
    void say(const QString &text);
    void stop();

private:
    std::unique_ptr<TextToSpeechContainerWidgetPrivate> const d;
};
}
