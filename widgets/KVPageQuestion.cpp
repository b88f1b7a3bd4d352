/*
 * Compares the model's run number from before and after exec(), because pages can switch or be
 * deleted while the box runs its event loop.
 */
#include "KVPageQuestion.h"

#include "CCustomWidget.h"
#include "KVMessageBox.h"
#include "KVModel.h"

#include <QPointer>

bool KVPageQuestion::Ask(CCustomWidget* page, KVMessageBox& box, int yes)
{
    QPointer<KVModel> model = KVModel::Of(page);
    QPointer<CCustomWidget> asker = page;
    const quint64 run = model ? model->RunNumber() : 0;
    box.exec();
    if (box.GetClickedBtn() != yes || !asker)
        return false;
    return !model || model->RunNumber() == run;
}
