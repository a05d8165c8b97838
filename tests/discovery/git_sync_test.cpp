// Pull and push on real repositories: what is pulled or pushed, and that nothing of the user's
// work changes when git refuses.
#include "discovery/GitService.h"
#include "discovery/GitSafetySupport.h"
#include "support/TestFolders.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

using testfolders::git;
using testfolders::TempTree;

namespace {

QByteArray readBytes(const QByteArray& path) {
    QFile f(QString::fromUtf8(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray head(const QByteArray& repo) { return git(repo, {"rev-parse", "HEAD"}).trimmed(); }

// A bare remote, a clone "work" of it, and a second clone "other" that publishes commits.
struct Remote {
    TempTree tree;
    QByteArray bare = tree.path() + "/remote.git";
    QByteArray work;
    QByteArray other;
    int commits = 0;

    Remote() {
        const QByteArray seed = tree.mkdir("seed");
        tree.write("seed/shared.txt", "base\n");
        testfolders::initRepository(seed);
        git(tree.path(), {"clone", "-q", "--bare", "seed", "remote.git"});
        work = cloneAs("work");
        other = cloneAs("other");
    }
    QByteArray cloneAs(const QByteArray& name) {
        git(tree.path(), {"clone", "-q", "remote.git", QString::fromUtf8(name)});
        return tree.path() + "/" + name;
    }
    // A commit in `repo` that writes `file`.
    void commit(const QByteArray& repo, const QByteArray& file, const QByteArray& content) {
        QFile f(QString::fromUtf8(repo + "/" + file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        git(repo, {"add", "-A"});
        git(repo, {"commit", "-qm", QStringLiteral("c%1").arg(++commits)});
    }
    void publish(const QByteArray& file, const QByteArray& content) {
        commit(other, file, content);
        git(other, {"push", "-q", "origin", "main"});
    }
};

struct PullCase {
    const char* name;
    std::function<void(Remote&)> setup;
    SyncResult result;
    const char* category; // for skipped and failed
    bool headMoves;
};

TEST(GitSync, PullFastForwardsOnlyWhenNothingOfTheUsersIsAtStake) {
    const QByteArray localEdit = "my unsaved work\n";
    const std::vector<PullCase> cases = {
        {"new commits on the remote", [](Remote& r) { r.publish("new.txt", "n\n"); }, SyncResult::pulled, "", true},
        {"nothing new", [](Remote&) {}, SyncResult::upToDate, "", false},
        {"modified file the pull would overwrite",
         [&](Remote& r) {
             r.publish("shared.txt", "theirs\n");
             r.tree.write("work/shared.txt", localEdit);
         },
         SyncResult::skipped, "local changes", false},
        {"untracked file the pull would overwrite",
         [&](Remote& r) {
             r.publish("new.txt", "theirs\n");
             r.tree.write("work/new.txt", localEdit);
         },
         SyncResult::skipped, "local changes", false},
        {"diverged",
         [](Remote& r) {
             r.publish("a.txt", "a\n");
             r.commit(r.work, "b.txt", "b\n");
             git(r.work, {"fetch", "-q"});
         },
         SyncResult::skipped, "diverged", false},
        {"commits of its own, not yet fetched",
         [](Remote& r) {
             r.publish("a.txt", "a\n");
             r.commit(r.work, "b.txt", "b\n");
         },
         SyncResult::skipped, "commits to push", false},
        {"detached HEAD",
         [](Remote& r) {
             r.publish("a.txt", "a\n");
             git(r.work, {"checkout", "-q", "--detach"});
         },
         SyncResult::skipped, "detached HEAD", false},
        {"no upstream",
         [](Remote& r) {
             r.publish("a.txt", "a\n");
             git(r.work, {"branch", "-q", "--unset-upstream"});
         },
         SyncResult::skipped, "no upstream", false},
        {"merge in progress",
         [](Remote& r) {
             r.publish("a.txt", "a\n");
             r.tree.write("work/.git/MERGE_HEAD", head(r.work) + "\n");
         },
         SyncResult::skipped, "operation in progress", false},
    };
    for (const PullCase& c : cases) {
        SCOPED_TRACE(c.name);
        Remote remote;
        c.setup(remote);
        const QByteArray shared = remote.work + "/shared.txt";
        const QByteArray newFile = remote.work + "/new.txt";
        const QByteArray sharedBefore = readBytes(shared), newBefore = readBytes(newFile);
        const QByteArray headBefore = head(remote.work);

        GitService service;
        const SyncOutcome outcome = service.pull(remote.work);
        EXPECT_EQ(outcome.result, c.result) << outcome.reason.toStdString();
        EXPECT_FALSE(outcome.reason.isEmpty());
        if (c.result == SyncResult::skipped) {
            EXPECT_EQ(outcome.category, QLatin1String(c.category));
        }
        EXPECT_EQ(head(remote.work) != headBefore, c.headMoves);
        if (c.result != SyncResult::pulled) {
            // Not a byte of the work tree changed.
            EXPECT_EQ(readBytes(shared), sharedBefore);
            EXPECT_EQ(readBytes(newFile), newBefore);
        } else {
            EXPECT_EQ(head(remote.work), head(remote.other));
            EXPECT_EQ(service.readState(remote.work).state.behind, 0);
        }
    }
}

TEST(GitSync, RefusedPullNamesTheFilesInWords) {
    Remote remote;
    remote.publish("shared.txt", "theirs\n");
    remote.tree.write("work/shared.txt", "mine\n");
    GitService service;
    EXPECT_EQ(service.pull(remote.work).reason, QStringLiteral("Local changes would be overwritten: shared.txt"));
}

TEST(GitSync, PushSendsTheBranchAndReportsRejections) {
    {
        Remote remote;
        remote.commit(remote.work, "mine.txt", "m\n");
        GitService service;
        const SyncOutcome pushed = service.push(remote.work);
        EXPECT_EQ(pushed.result, SyncResult::pushed) << pushed.reason.toStdString();
        EXPECT_EQ(git(remote.bare, {"rev-parse", "main"}).trimmed(), head(remote.work));
        EXPECT_EQ(service.push(remote.work).result, SyncResult::skipped); // nothing left to push
    }
    {
        // The remote moved on since the last fetch: git refuses the non-fast-forward push.
        Remote remote;
        remote.publish("theirs.txt", "t\n");
        remote.commit(remote.work, "mine.txt", "m\n");
        const QByteArray remoteHead = git(remote.bare, {"rev-parse", "main"}).trimmed();
        GitService service;
        const SyncOutcome rejected = service.push(remote.work);
        EXPECT_EQ(rejected.result, SyncResult::failed);
        EXPECT_EQ(rejected.category, QStringLiteral("rejected"));
        EXPECT_TRUE(rejected.reason.startsWith(QStringLiteral("Push rejected: "))) << rejected.reason.toStdString();
        EXPECT_EQ(git(remote.bare, {"rev-parse", "main"}).trimmed(), remoteHead);
    }
}

TEST(GitSync, TheRepositorysHooksDoNotRun) {
    Remote remote;
    remote.publish("a.txt", "a\n");
    const QByteArray marker = remote.tree.path() + "/hook-ran";
    for (const char* hook : {"post-merge", "pre-push", "reference-transaction", "post-checkout"})
        testfolders::writeScript(remote.tree, "work/.git/hooks/" + QByteArray(hook), "touch '" + marker + "'\n");
    GitService service;
    EXPECT_EQ(service.pull(remote.work).result, SyncResult::pulled);
    remote.tree.write("work/b.txt", "b\n");
    git(remote.work, {"add", "b.txt"});
    git(remote.work, {"-c", "core.hooksPath=/dev/null", "commit", "-qm", "b"});
    EXPECT_EQ(service.push(remote.work).result, SyncResult::pushed);
    EXPECT_FALSE(gitsafety::fileExists(marker));
}

TEST(GitSync, HangingRemoteIsStopped) {
    Remote remote;
    const QByteArray started = remote.tree.path() + "/ssh-started";
    const QByteArray hang = testfolders::writeScript(remote.tree, "hang-ssh", "touch '" + started + "'\nexec sleep 120\n");
    git(remote.work, {"remote", "set-url", "origin", "ssh://example.invalid/remote.git"});
    gitsafety::ScopedVariable ssh("GIT_SSH_COMMAND", hang);

    // At the time limit.
    GitService limited("/usr/bin/git", GitService::kDefaultTimeout, std::chrono::milliseconds(500));
    const SyncOutcome pulled = limited.pull(remote.work);
    EXPECT_EQ(pulled.result, SyncResult::failed);
    EXPECT_EQ(pulled.reason, QStringLiteral("Fetch failed: timed out"));
    remote.commit(remote.work, "mine.txt", "m\n");
    ASSERT_TRUE(QFile::remove(QString::fromUtf8(started)));
    // By the stop flag, set once the remote is being waited for.
    GitService patient("/usr/bin/git", GitService::kDefaultTimeout, std::chrono::minutes(10));
    std::atomic<bool> stop{false};
    std::thread stopper([&] {
        for (int i = 0; i < 6000 && !gitsafety::fileExists(started); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        stop = true;
    });
    const SyncOutcome outcome = patient.push(remote.work, &stop);
    stopper.join();
    EXPECT_EQ(outcome.result, SyncResult::failed);
    EXPECT_EQ(outcome.reason, QStringLiteral("Stopped"));
}

TEST(GitSync, SecretsAndFileListsInMessages) {
    EXPECT_EQ(gitsync::withoutSecrets(QStringLiteral("error: failed to push some refs to 'https://me:tok@host/x.git'")),
              QStringLiteral("error: failed to push some refs to 'https://me@host/x.git'"));
    const QByteArray err = "error: Your local changes to the following files would be overwritten by merge:\n"
                           "\ta.txt\n\tb.txt\n\tc.txt\n\td.txt\nPlease commit your changes or stash them before you merge.\n";
    EXPECT_EQ(gitsync::overwrittenMessage(gitsync::overwrittenFiles(err)),
              QStringLiteral("Local changes would be overwritten: a.txt, b.txt, c.txt, and 1 more"));
}

} // namespace
