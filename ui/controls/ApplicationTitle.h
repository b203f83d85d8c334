#pragma once

#include <QString>

// The program's own title. It captions every message and error box and is set
// twice at start. It is kept apart from Qt's application display name, which
// Qt would append to every window caption.
QString ApplicationTitle();
void SetApplicationTitle(const QString& Title);
