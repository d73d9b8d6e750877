#pragma once

class QCheckBox;

// The check box of both windows that lets areas pass over the one-line sections of other
// servers; it starts clear in every session, so that a stale choice changes no later run.
QCheckBox* NewSkipUnknownSectionsBox();
