#pragma once

// A picture read from its file when it is first drawn or measured. Reading an
// SVG means parsing it whole, and most pictures sit on pages nobody opens at
// the start. Drawn, it is exactly the picture QIcon(path) gives.

#include <QIcon>
#include <QString>

QIcon lazyIcon(const QString& path);
