#pragma once

// The forms in which a whole object graph is stored or rendered: the binary object stream, its
// XML rendering, or JSON text. The numeric values are part of stored settings.
enum class TVaultStreamFormat { sfBinary = 0, sfXML = 1, sfJSON = 2 };
