/*
 * Notes the run number, runs the box, then decides from the answer and the number found afterwards
 * whether anything is stopped. Pages may change while the box is open, so within a model the stop
 * goes to the page shown now, not to the one that asked.
 */
#include "KVStopQuestion.h"

#include "CCustomWidget.h"
#include "KVMessageBox.h"
#include "KVModel.h"

#include <QPointer>

KVStopQuestion::Outcome KVStopQuestion::Ask(CCustomWidget* page, KVMessageBox& box, int stop)
{
    QPointer<KVModel> model = KVModel::Of(page);
    QPointer<CCustomWidget> asker = page;
    const quint64 run = model ? model->RunNumber() : 0;
    box.exec();
    if (box.GetClickedBtn() != stop)
        return eDeclined;
    // Without a model there is no run number to compare, so the asking page's survival decides.
    if (!model) {
        if (!asker)
            return eRunOver;
        asker->StopRun();
        return eStopped;
    }
    if (model->RunNumber() != run)
        return eRunOver;
    CCustomWidget* shown = model->CurrentPageWidget();
    // The current page may be no CCustomWidget, and then there is nothing to call StopRun() on.
    if (!shown)
        return eRunOver;
    shown->StopRun();
    return eStopped;
}

KVStopQuestion::Outcome KVStopQuestion::AskYesNo(CCustomWidget* page, const QString& text, const QString& title,
                                                 const QString& icon, QWidget* parent)
{
    KVMessageBox box(text, title, KVMessageBox::Yes | KVMessageBox::No, parent ? parent : page);
    if (!icon.isEmpty())
        box.setIcon(icon);
    box.setButtonText(KVMessageBox::tr("Yes"), KVMessageBox::tr("No"), KVMessageBox::tr("OK"),
                      KVMessageBox::tr("Cancel"));
    return Ask(page, box, KVMessageBox::Yes);
}
