#ifndef _STRING_CONVERSION_H
#define _STRING_CONVERSION_H

// Private to the kits: the kits' texts are UTF-8, Qt's are QStrings.

#include <QString>

#include <string>

// NULL gives an empty string.
QString to_qstring(const char* text);
QString to_qstring(const char* text, int length);
std::string to_utf8(const QString& text);

#endif
