#pragma once

class CCustomWidget;
class KVMessageBox;

// A question that starts something from the page it is asked on (an erase
// after its confirmation). The answer belongs to the page as it stood when
// asked: once the feature has shown another page meanwhile (its phone left:
// the window put every feature back on its first page), the answer only
// closes the box.
class KVPageQuestion
{
public:
    // Runs the box; true when `yes` was clicked and `page` still stands
    // where the question was asked.
    static bool Ask(CCustomWidget* page, KVMessageBox& box, int yes);
};
