// The view model's editor, browser, file manager, pull and push actions over real folders and
// recording desktop services.
#include "StateTestSupport.h"

#include <QFile>

using namespace statetest;
using testfolders::git;

namespace {

class ProjectActionsTest : public ViewModelTest {
protected:
    // A Maven project and a Node.js project in the root folder, scanned.
    std::unique_ptr<ProjectsViewModel> twoKinds() {
        tree.write("java/pom.xml", "<project><artifactId>java</artifactId></project>");
        tree.write("node/package.json", "{\"name\": \"node\"}");
        auto model = harness.makeViewModel();
        choose(*model, tree.path());
        return model;
    }
    QString idOf(const ProjectsViewModel& model, const char* name) { return idText(named(model, QString::fromLatin1(name))); }
};

TEST_F(ProjectActionsTest, TheEditorIsTheKindsChoiceThenTheGlobalOneThenTheOnlyOne) {
    auto model = twoKinds();
    const QString java = idOf(*model, "java"), node = idOf(*model, "node");
    QSignalSpy feedback(model.get(), &ProjectsViewModel::actionFeedback);
    QSignalSpy choice(model.get(), &ProjectsViewModel::editorChoiceNeeded);

    // Nothing installed: the notice says what was looked for.
    model->openInEditor(java);
    ASSERT_EQ(feedback.count(), 1);
    EXPECT_EQ(feedback.takeFirst().first().toString(), QStringLiteral("No editor found."));

    // One editor: used without asking.
    harness.editors->installed = {{"code.desktop", "Code"}};
    model->openInEditor(java);
    EXPECT_EQ(harness.editors->opened.value(0), QStringLiteral("code.desktop:") + named(*model, "java").pathText());
    EXPECT_EQ(model->editorNameFor(java), QStringLiteral("Code"));

    // Several and no choice: the window is asked.
    harness.editors->installed.append(EditorChoice{"jetbrains-idea.desktop", "IntelliJ IDEA"});
    model->reloadEditors();
    EXPECT_EQ(model->editorsList().size(), 2);
    EXPECT_EQ(model->editorNameFor(java), QString());
    model->openInEditor(java);
    ASSERT_EQ(choice.count(), 1);
    EXPECT_EQ(choice.first().first().toString(), java);

    // A choice for the kind, and one for all.
    model->openInEditorWith(java, QStringLiteral("jetbrains-idea.desktop"), true);
    model->openInEditorWith(node, QStringLiteral("code.desktop"), false);
    EXPECT_EQ(model->editorNameFor(java), QStringLiteral("IntelliJ IDEA"));
    EXPECT_EQ(model->editorNameFor(node), QStringLiteral("Code"));
    harness.settings->setValue(QStringLiteral("editors/default"), QStringLiteral("jetbrains-idea.desktop"));
    EXPECT_EQ(model->editorNameFor(node), QStringLiteral("IntelliJ IDEA"));

    // Damaged or stale settings are passed over, not trusted.
    harness.settings->setValue(QStringLiteral("editors/default"), QVariantList{1, 2});
    harness.settings->setValue(QStringLiteral("editors/kind/javamaven"), QStringLiteral("uninstalled.desktop"));
    EXPECT_EQ(model->editorNameFor(java), QString());
    model->openInEditor(java);
    EXPECT_EQ(choice.count(), 2);

    // A failure to start is said in words.
    harness.editors->failure = QStringLiteral("Could not start Code: No such file or directory");
    feedback.clear();
    model->openInEditorWith(node, QStringLiteral("code.desktop"), false);
    ASSERT_EQ(feedback.count(), 1);
    EXPECT_EQ(feedback.first().first().toString(), harness.editors->failure);
}

TEST_F(ProjectActionsTest, BrowserAndFileManagerAnswerEveryTime) {
    const QByteArray repo = tree.mkdir("app");
    testfolders::initRepository(repo);
    git(repo, {"remote", "add", "origin", "https://me:secret@github.com/me/app.git"});
    auto model = harness.makeViewModel();
    choose(*model, tree.path());
    const QString id = idOf(*model, "app");
    EXPECT_EQ(model->projectById(id).value(QStringLiteral("remoteWebUrl")).toString(), QStringLiteral("https://github.com/me/app"));
    EXPECT_EQ(model->projectById(id).value(QStringLiteral("fetchReason")).toString(), QStringLiteral("Fetch from origin"));
    QSignalSpy feedback(model.get(), &ProjectsViewModel::actionFeedback);

    model->openRemoteInBrowser(id);
    EXPECT_EQ(harness.urls->opened, QList<QUrl>{QUrl(QStringLiteral("https://github.com/me/app"))});
    harness.urls->opens = false;
    model->openRemoteInBrowser(id);
    harness.fileManager->opens = false;
    model->openInFinder(id);
    ASSERT_EQ(feedback.count(), 3);
    EXPECT_EQ(feedback[1].first().toString(), QStringLiteral("Could not open the web page of https://me@github.com/me/app.git"));
    EXPECT_TRUE(feedback[2].first().toString().startsWith(QStringLiteral("Could not open the file manager")));
}

TEST_F(ProjectActionsTest, PullRefreshesTheProjectAndPullAllSummarizes) {
    // A bare remote with a commit the clones do not have yet.
    const QByteArray seed = tree.mkdir("seed");
    testfolders::initRepository(seed);
    const QByteArray outside = tree.mkdir("outside");
    git(outside, {"clone", "-q", "--bare", QString::fromUtf8(seed), "remote.git"});
    const QString remote = QString::fromUtf8(outside + "/remote.git");
    const QByteArray root = tree.mkdir("root");
    for (const char* name : {"a", "b"}) git(root, {"clone", "-q", remote, name});
    tree.write("seed/new.txt", "n\n");
    git(seed, {"add", "-A"});
    git(seed, {"commit", "-qm", "new"});
    git(seed, {"push", "-q", remote, "HEAD:main"});
    git(root + "/a", {"fetch", "-q"});
    tree.write("root/b/new.txt", "my own\n"); // would be overwritten

    auto model = harness.makeViewModel();
    choose(*model, root);
    const QString a = idOf(*model, "a");
    EXPECT_TRUE(model->projectById(a).value(QStringLiteral("canPull")).toBool());
    EXPECT_FALSE(model->projectById(idOf(*model, "b")).value(QStringLiteral("canPull")).toBool()); // not fetched
    QSignalSpy feedback(model.get(), &ProjectsViewModel::actionFeedback);
    QSignalSpy refreshed(model.get(), &ProjectsViewModel::refreshFinished);
    model->pullProject(a);
    ASSERT_TRUE(waitUntil([&] { return refreshed.count() > 0; }));
    EXPECT_EQ(feedback.last().first().toString(), QStringLiteral("a: Fast-forwarded to origin/main (1 commit)"));
    EXPECT_EQ(named(*model, "a").git->behind, 0);

    BulkGitActions* bulk = model->bulk();
    QSignalSpy finished(bulk, &BulkGitActions::finished);
    model->pullAll();
    EXPECT_TRUE(bulk->isRunning());
    ASSERT_TRUE(finished.wait(kWait));
    EXPECT_EQ(bulk->summaryText(), QStringLiteral("1 up to date, 1 skipped: local changes"));
    ASSERT_EQ(bulk->results().size(), 2);
    const QVariantMap b = bulk->results()[1].toMap();
    EXPECT_EQ(b.value(QStringLiteral("result")).toString(), QStringLiteral("skipped"));
    EXPECT_EQ(b.value(QStringLiteral("reason")).toString(), QStringLiteral("Local changes would be overwritten: new.txt"));
    QFile kept(QString::fromUtf8(root + "/b/new.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("my own\n"));
}

TEST(BulkSummary, CountsAndReasonsInWords) {
    using A = BulkGitActions::Action;
    const SyncOutcome pulled{SyncResult::pulled, "p", {}}, changes{SyncResult::skipped, "x", "local changes"},
        diverged{SyncResult::skipped, "y", "diverged"}, failed{SyncResult::failed, "Fetch failed: timed out", "timed out"};
    EXPECT_EQ(BulkGitActions::summarize(A::pull, {pulled, pulled, changes, changes, failed}),
              QStringLiteral("2 pulled, 2 skipped: local changes, 1 failed: Fetch failed: timed out"));
    EXPECT_EQ(BulkGitActions::summarize(A::pull, {changes, diverged, failed, failed}),
              QStringLiteral("2 skipped: diverged (1), local changes (1), 2 failed: timed out"));
    EXPECT_EQ(BulkGitActions::summarize(A::push, {}, true), QStringLiteral("Stopped. 0 pushed"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
