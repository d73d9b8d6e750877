/*
 * Builds the box with its label and tool tip but no parent, so the caller owns it until a parent
 * takes it.
 */
#include "ui/run_options.h"

#include <QCheckBox>

QCheckBox* NewSkipUnknownSectionsBox() {
    auto* box = new QCheckBox(QStringLiteral("Skip unknown sections"));
    box->setToolTip(
        QStringLiteral("Area sections of one line that this converter does not know are passed "
                       "over with a warning, and an area's own help section goes to a help file "
                       "of its own"));
    return box;
}
