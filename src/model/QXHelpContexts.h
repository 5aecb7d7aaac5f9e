#pragma once

#include <QString>

// The help contexts of the application's forms, actions and errors and the help pages that
// explain them.
namespace QXHelpContexts {

// For a context of the table, topic becomes the name of its help page; for any other context
// topic is left as the caller preset it (the caller presets the context's number, so an unknown
// context opens the page named by its number).
void HelpPageForContext(int context, QString& topic);

} // namespace QXHelpContexts
