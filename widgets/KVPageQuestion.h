#pragma once

class CCustomWidget;
class KVMessageBox;

// A question that starts something from the page it is asked on (an erase
// after its confirmation). The answer belongs to the feature's run as it
// stood when asked (KVModel::RunNumber): once the feature has shown another
// page that is not one of a run (its phone left: the window put every
// feature back on its first page), the answer only closes the box.
class KVPageQuestion
{
public:
    // Runs the box; true when `yes` was clicked and the run of `page`'s
    // feature is still the one the question was asked in.
    static bool Ask(CCustomWidget* page, KVMessageBox& box, int yes);
};
