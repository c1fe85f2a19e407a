// The framework's texts are 8-bit Windows-1252, a superset of Latin-1 (the trademark and
// copyright signs of the product lines live in its 0x80 to 0x9F row); Qt's are Unicode.
#pragma once

#include <string>

#include <QByteArray>
#include <QString>

// A text of the framework as Qt's; a size of -1 reads up to the terminator. Null is empty.
QString xvtText(const char* text, int size = -1);
QString xvtText(const std::string& text);
// A text of Qt's as the framework's; characters Windows-1252 lacks become '?'.
QByteArray xvtBytes(const QString& text);
