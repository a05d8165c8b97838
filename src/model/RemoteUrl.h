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

// The web page of a remote on the common hosts: "git@host:owner/repo.git",
// "ssh://git@host[:port]/owner/repo.git", "git://host/owner/repo" and
// "https://[user[:secret]@]host[:port]/owner/repo(.git)" become "https://host/owner/repo" (an
// "http://" location keeps its scheme and port; an ssh port is dropped). Never carries a user
// name or a secret. Empty for every other form: local paths, "file://", "ext::", a path of
// fewer than two parts or with characters outside letters, digits and "._-~".
QString remoteWebUrl(const QString& url);
