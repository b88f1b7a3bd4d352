#pragma once

#include <QHash>
#include <QWidget>

#include <functional>

class CCustomWidget;
class QStackedWidget;

// Base of every feature model: a stack of pages (CCustomWidget), shown edge
// to edge. Pages are switched only through SwitchPage, which runs the pages'
// hide and show hooks.
class KVModel : public QWidget
{
    Q_OBJECT

public:
    explicit KVModel(QWidget* parent = nullptr);

    // Inserts the page at index; an index past the end appends it. A negative
    // index or a null page changes nothing.
    void AddWidget(int index, QWidget* page);
    // The page at index, built now if it was not yet (see AddLazyPage).
    QWidget* Page(int index);
    // The page at index if it is built; null while only its stand-in is.
    QWidget* BuiltPage(int index) const;
    // A run of the feature is under way on the device: an erase, a clean or
    // a scan (a device leaving then cuts it off).
    virtual bool RunUnderWay() const;
    // What the run under way is called in a message; empty: the feature's
    // own name.
    virtual QString RunUnderWayName() const;
    // The run under way is a scan: it changed nothing on the device.
    virtual bool RunUnderWayIsScan() const;
    // The feature's run, if one is under way, may be ended now the way its
    // Stop ends it (false while it cannot be stopped safely).
    virtual bool RunStoppable() const;

    // The model whose stack holds the widget, or null.
    static KVModel* Of(const QWidget* widget);

    // The page shown now, and its page.
    int CurrentPage() const;
    CCustomWidget* CurrentPageWidget() const;
    // Counts the runs of the feature that ended: it changes whenever the
    // model shows a page that is not one of a run (see IsRunPage). A question
    // asked in a run compares it to know whether that run still goes on.
    quint64 RunNumber() const;

public slots:
    void SwitchPage(int nIndex);

protected:
    // A page a run of the feature goes on on; showing any other page ends
    // the run. None by default: every page switch ends a run.
    virtual bool IsRunPage(int page) const;
    // Inserts an empty stand-in at index (as AddWidget does); build makes the
    // page, a child of parent, the first time it is shown or asked for, and
    // the page then takes the stand-in's place.
    void AddLazyPage(int index, std::function<QWidget*(QWidget* parent)> build);

    QStackedWidget* m_pStackedWidget;

private:
    QHash<QWidget*, std::function<QWidget*(QWidget*)>> m_obPageBuilders;
    quint64 m_nRunNumber = 0;
};
