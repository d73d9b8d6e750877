#pragma once

#include <QIcon>

// The program's icon for its windows and boxes: the picture of packaging/vantrel.svg, painted
// here so that the program needs no image plugin to show it.
QIcon ProgramIcon();
