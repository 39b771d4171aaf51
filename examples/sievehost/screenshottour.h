#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

// Walks the host through its main steps on its own and saves a picture of each, for a
// machine without a screen. A step begins with its action and is pictured once its widget is
// ready; one that is not ready within a minute ends the tour with a failure.
class ScreenshotTour : public QObject
{
public:
    struct Step {
        QString name;
        std::function<void()> begin;
        // The widget to picture once the step shows what it should, else null.
        std::function<QWidget *()> ready;
    };

    ScreenshotTour(const QString &folder, const QList<Step> &steps, QObject *parent = nullptr);

    // Runs the steps, then quits the application: 0 when every picture was saved.
    void start();

private:
    void beginStep();
    void check();
    void finish(int code);

    const QString mFolder;
    const QList<Step> mSteps;
    QTimer mPoll;
    int mStep = 0;
    int mChecks = 0;
};
