#pragma once

#include <QWidget>

// Base of every page of a feature model. The model calls the hooks when it
// switches pages: InitHideEventData right before the page is left,
// InitShowEventData right after it became the current page.
class CCustomWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CCustomWidget(QWidget* parent = nullptr);

    virtual void InitShowEventData();
    virtual void InitHideEventData();
    // A confirmed Stop of the run this page shows (KVStopQuestion): stops
    // what can be stopped at the phase the run has reached. Nothing by
    // default.
    virtual void StopRun();
};
