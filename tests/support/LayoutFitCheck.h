#pragma once

#include <QStringList>

class QWidget;

// Finds the clipped texts and pictures of a shown window: every visible
// label, button and tab caption whose text (as laid out with its font, word
// wrap and elision) needs more room than its geometry gives, whose picture
// is larger than the label, or whose content is cut off by a parent widget.
// Besides: a label whose text is both elided and wrapped, a button caption
// drawn in the colour of what lies under it, a widget of a table or tree
// cell drawn outside its cell, a dialog box not centred on the window it
// belongs to, a visible column narrower than its header's text, a cell text
// the view cuts while its row leaves room unused, a text drawn over the
// drawing of a picture or over another text, a row cut by the edge of its
// view (or free room under the last row while rows above are out of sight)
// where the room would show it, and a disabled button drawn exactly as when
// enabled.
//
// In a test:
//     TIDRA_VERIFY_FITS(window);      // fails the test function and returns
// or  QVERIFY2(LayoutFitCheck::clippedWidgets(w).isEmpty(), ...);
//
// Every modal dialog run through ModalGate in a test is checked this way
// before its scripted answer (TestEnvironment), so dialogs need no call.
//
// A widget that paints its own caption tells the check where: the dynamic
// or declared property "captionRect" (QRect in the widget, empty when the
// widget paints the standard look) and "captionFlags" (int, the Qt
// alignment and text flags it draws with).
class LayoutFitCheck
{
public:
    // One line per fault: "<page> / <object name> (<class>): <what>".
    static QStringList clippedWidgets(const QWidget* window);

    // Fails the running test function (QTest::qFail) with the faults of the
    // window; returns false when there were any.
    static bool verify(const QWidget* window, const char* file, int line);

    // The visible horizontal and vertical rules of the window drawn in the
    // colour of their ground (a sunken line one pixel thick draws nothing).
    static QStringList unseenRules(const QWidget* window);

    // The visible animations (a label showing a movie) whose own ground
    // differs from what lies around them: a square drawn around the
    // picture. A side is compared only where the picture's edge and the
    // ground beside it are each of one colour.
    static QStringList pictureSquares(const QWidget* window);
    static bool verifyPictureGrounds(const QWidget* window, const char* file, int line);

    // The visible scroll areas, tables and trees of the window that are not
    // scrolled to their top (and left): call it where a page has just been
    // reset or opened anew.
    static QStringList scrolledAway(const QWidget* window);
    static bool verifyAtTop(const QWidget* window, const char* file, int line);
};

#define TIDRA_VERIFY_AT_TOP(window)                                    \
    do {                                                               \
        if (!LayoutFitCheck::verifyAtTop((window), __FILE__, __LINE__)) \
            return;                                                    \
    } while (false)

#define TIDRA_VERIFY_FITS(window)                                      \
    do {                                                               \
        if (!LayoutFitCheck::verify((window), __FILE__, __LINE__))     \
            return;                                                    \
    } while (false)
