#ifndef APP_SIGNATURE_H
#define APP_SIGNATURE_H

// The application's signature, apart from the application class, so that
// the resource tool and the launch probe take it without the toolkit.
inline constexpr char kSignature[] = "application/x-vnd.Velqa-tesvar";

#endif // APP_SIGNATURE_H
