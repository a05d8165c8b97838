#include "model/RemoteUrl.h"

#include <gtest/gtest.h>

TEST(RemoteUrl, SecretsAreRemovedAndEverythingElseIsKept) {
    EXPECT_EQ(redactedUrl("https://user:token@github.com/o/r.git"), "https://user@github.com/o/r.git");
    EXPECT_EQ(redactedUrl("https://user:@host/x"), "https://user@host/x");
    EXPECT_EQ(redactedUrl("https://ghp_abcdef@github.com/o/r"), "https://***@github.com/o/r");
    EXPECT_EQ(redactedUrl("https://0123456789abcdef0123456789abcdef@host/r"), "https://***@host/r");
    // A password holding '@' ends at the last '@' before the path.
    EXPECT_EQ(redactedUrl("https://me:p@ss@host/r"), "https://me@host/r");
    EXPECT_TRUE(urlCarriesSecret("ssh://git:pw@host/r"));

    for (const char* plain : {"https://github.com/o/r.git", "git@github.com:o/r.git", "ssh://git@host/r",
                              "/srv/My Repos/x.git", "https://host/path@v1", "file:///tmp/a@b", ""}) {
        EXPECT_EQ(redactedUrl(plain), plain) << plain;
        EXPECT_FALSE(urlCarriesSecret(plain)) << plain;
    }
}
