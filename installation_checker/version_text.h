// The release of the tools and the identity of the installation the build
// accepts, as the build generates them (generated/version_text.cpp).
#pragma once

// "1.0.0"
extern const char releaseVersion[];
// The first 8 hex digits of the SHA-256 of the accepted installation's
// manifest, as Vordhaven.dll of the same build shows them.
extern const char installationIdentity[];
