// The product's identification, as the task window's title and the About box show it: the
// name (string resource 1110 with the settings' "AppendName"), the edition, version, years and
// maker lines (string resources 1111 to 1114), the trademark and copyright signs, and the
// window-title addition (the settings' "AppendWindowTitle").
#pragma once

// Hands out new copies of the identification texts; every out-parameter may be null. A line
// whose string resource is missing comes back null. The two signs are one-character texts
// holding the Windows-1252 characters 153 (trademark) and 169 (copyright). The texts are freed
// with UtlProductIDFree.
void UtlProductIDGet(char** name, char** edition, char** version, char** years, char** maker,
                     char** firstSign, char** secondSign, char** titleAddition);
// Frees the eight texts UtlProductIDGet handed out; null texts are skipped.
void UtlProductIDFree(char* name, char* edition, char* version, char* years, char* maker,
                      char* firstSign, char* secondSign, char* titleAddition);
