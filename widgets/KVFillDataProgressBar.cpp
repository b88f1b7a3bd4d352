/*
 * Passes its two images and a false flag to the base class, which does the work.
 */
#include "KVFillDataProgressBar.h"

KVFillDataProgressBar::KVFillDataProgressBar(QWidget* parent)
    : KVStyleProgressBar(parent, QStringLiteral("/eraseFillProcess_124_6.png"),
                         QStringLiteral("/eraseFillProcess_15_4.png"), false)
{
}
