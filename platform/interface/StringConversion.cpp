/*
 * Converts between UTF-8 text and Qt's QString, copying the characters in both directions.
 */
#include "StringConversion.h"


QString
to_qstring(const char* text)
{
	return text != NULL ? QString::fromUtf8(text) : QString();
}


QString
to_qstring(const char* text, int length)
{
	if (text == NULL || length <= 0)
		return QString();
	return QString::fromUtf8(text, length);
}


std::string
to_utf8(const QString& text)
{
	QByteArray bytes = text.toUtf8();
	// Passing the size keeps NUL characters inside the text.
	return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
