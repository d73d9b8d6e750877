#pragma once

#include <QUrl>
#include <functional>

// Opens a file or a folder with whatever the desktop uses for it; false when nothing could be
// started. Tests give one that only notes the request.
using UrlOpener = std::function<bool(const QUrl& url)>;

// The desktop's own handlers.
bool OpenWithDesktop(const QUrl& url);
