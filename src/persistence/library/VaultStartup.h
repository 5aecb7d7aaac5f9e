#pragma once

// The framework's start-up, run once before any persistent object is made: registers the classes the
// object stream and the metadata look up by name, and fills the global model.
namespace VaultStartup {
void VaultStartup();
} // namespace VaultStartup
