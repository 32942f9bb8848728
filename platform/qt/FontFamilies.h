// The font families the layouts name, as Qt is asked for them. Only platform sources include this.
#pragma once

#include <QString>
#include <string>

// The layouts name the fonts of another desktop; DejaVu Sans stands in for them. Asking Qt for
// the stand-in by its own name finds it at once, where a name that Qt must substitute costs a
// search for the closest match to that name and another for the stand-in's fallbacks.
QString QtFontFamily(const std::string& name);

// The same stand-ins as Qt's substitutions, for the names that reach Qt as they are written
// (rich text keeps its own font table's names). Needs the running application.
void InstallFontStandIns();
