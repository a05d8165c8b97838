// When pull, push and fetch are offered, and the web page a remote location leads to.
#include "model/RemoteUrl.h"
#include "model/SyncEligibility.h"
#include "support/ProjectFactory.h"

#include <gtest/gtest.h>

namespace {

GitState tracking(int ahead, int behind) {
    GitState s;
    s.commit = QStringLiteral("abc");
    s.upstream = QStringLiteral("origin/main");
    s.ahead = ahead;
    s.behind = behind;
    return s;
}

TEST(SyncEligibility, PullAndPushAreOfferedOnlyWhenNothingCanBeLost) {
    struct Case {
        const char* name;
        GitState state;
        bool pull;
        bool push;
        const char* pullCategory;
    };
    GitState detached = tracking(0, 2);
    detached.detached = true;
    GitState merging = tracking(0, 2);
    merging.operation = GitOperation::merge;
    GitState noUpstream = tracking(0, 0);
    noUpstream.upstream.reset();
    GitState gone = tracking(0, 0);
    gone.ahead.reset();
    gone.behind.reset();
    GitState unreadable = tracking(0, 3);
    unreadable.problem = GitProblem::timeout;
    GitState bare = tracking(0, 1);
    bare.bare = true;
    const Case cases[] = {
        {"behind", tracking(0, 3), true, false, ""},
        {"ahead", tracking(2, 0), false, true, "commits to push"},
        {"diverged", tracking(1, 1), false, false, "diverged"},
        {"level", tracking(0, 0), false, false, "up to date"},
        {"detached", detached, false, false, "detached HEAD"},
        {"merge in progress", merging, false, false, "operation in progress"},
        {"no upstream", noUpstream, false, false, "no upstream"},
        {"upstream gone", gone, false, false, "upstream gone"},
        {"unreadable", unreadable, false, false, "problem"},
        {"bare", bare, false, false, "bare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SyncEligibility pull = pullEligibility(c.state);
        EXPECT_EQ(pull.allowed, c.pull);
        EXPECT_EQ(pull.category, QLatin1String(c.pullCategory));
        EXPECT_FALSE(pull.reason.isEmpty());
        EXPECT_EQ(pushEligibility(c.state).allowed, c.push);
    }
    // Before a fetch a level branch may still be pulled.
    EXPECT_TRUE(pullEligibility(tracking(0, 0), false).allowed);
    EXPECT_FALSE(pullEligibility(tracking(1, 0), false).allowed);
}

TEST(SyncEligibility, FetchNeedsARemote) {
    Project project = testprojects::projectAt("/p");
    EXPECT_FALSE(fetchEligibility(project).allowed); // no repository
    project.hasGit = true;
    project.git = tracking(0, 0);
    EXPECT_EQ(fetchEligibility(project).reason, QStringLiteral("No remote to fetch from"));
    project.remotes = {GitRemote{QUuid::createUuid(), QStringLiteral("origin"), QStringLiteral("x")}};
    EXPECT_TRUE(fetchEligibility(project).allowed);
}

TEST(RemoteWebUrl, CommonFormsLeadToTheWebPageWithoutCredentials) {
    const std::pair<const char*, const char*> cases[] = {
        {"git@github.com:owner/repo.git", "https://github.com/owner/repo"},
        {"github.com:owner/repo", "https://github.com/owner/repo"},
        {"ssh://git@gitlab.com/group/sub/repo.git", "https://gitlab.com/group/sub/repo"},
        {"ssh://git@host.example:2222/owner/repo.git", "https://host.example/owner/repo"},
        {"git://host.example/owner/repo", "https://host.example/owner/repo"},
        {"https://github.com/owner/repo.git", "https://github.com/owner/repo"},
        {"https://github.com/owner/repo/", "https://github.com/owner/repo"},
        {"https://user:ghp_secret@github.com/owner/repo.git", "https://github.com/owner/repo"},
        {"https://ghp_token@github.com/owner/repo", "https://github.com/owner/repo"},
        {"http://git.local:8080/owner/repo.git", "http://git.local:8080/owner/repo"},
        {"HTTPS://codeberg.org/o/r", "https://codeberg.org/o/r"},
        // Forms without a web page, or not of the owner/repo form.
        {"/srv/git/repo.git", ""},
        {"file:///srv/git/owner/repo.git", ""},
        {"../other/repo", ""},
        {"ext::ssh -o ProxyCommand=x host %S repo", ""},
        {"git@host:repo.git", ""},
        {"ssh://host/~user/owner/repo", ""},
        {"https://host/owner/repo?x=1", ""},
        {"https://host/owner/../repo", ""},
        {"https://host:notaport/owner/repo", ""},
        {"https://ho st/owner/repo", ""},
        {"", ""},
    };
    for (const auto& [url, page] : cases) EXPECT_EQ(remoteWebUrl(QString::fromUtf8(url)), QString::fromUtf8(page)) << url;
}

} // namespace
