/*
 * Hands a URL to Qt's desktop services and returns their answer.
 */
#include "ui/url_opener.h"

#include <QDesktopServices>

bool OpenWithDesktop(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}
