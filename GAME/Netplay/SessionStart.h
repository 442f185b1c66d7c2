// Starting an online session or sync test from the network configuration.
#pragma once

namespace Netplay {

// Does nothing while networking is off. Otherwise reads the configuration,
// runs the handshake of its mode and starts the session; any failure leaves
// no session behind.
void StartSession();

}  // namespace Netplay
