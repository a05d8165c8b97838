#pragma once

#include <QString>

// A remote location without the secret it may carry: "https://user:token@host/x" becomes
// "https://user@host/x", and a token given as the whole user part
// ("https://ghp_abc@host/x") becomes "https://***@host/x" when it looks like one (no
// scp-style "user@host:path" is touched: its user part is an account name, not a secret).
// Locations without credentials come back unchanged.
QString redactedUrl(const QString& url);
// True when redactedUrl would change the location.
bool urlCarriesSecret(const QString& url);
