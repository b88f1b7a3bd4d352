#pragma once

#include <QString>

class CCustomWidget;
class KVMessageBox;
class QWidget;

// The Stop question of a run's page. The question belongs to the run it was
// asked in: the answer acts on that run as it stands when the answer comes.
//  - The run goes on (on the asking page or on a later page of the same
//    run): the page shown now stops what can be stopped at its phase
//    (CCustomWidget::StopRun).
//  - The run is over (its end page shows, or its phone left and the window
//    put the feature back on its first page): nothing changes but the box.
class KVStopQuestion
{
public:
    enum Outcome { eDeclined, eStopped, eRunOver };

    // Runs the box; `stop` is the button that confirms the stop. The run is
    // the one of the feature model that holds `page`.
    static Outcome Ask(CCustomWidget* page, KVMessageBox& box, int stop);
    // The same with a Yes and No box (Yes stops), parented to `parent` or,
    // without one, to the page.
    static Outcome AskYesNo(CCustomWidget* page, const QString& text, const QString& title,
                            const QString& icon = QString(), QWidget* parent = nullptr);
};
