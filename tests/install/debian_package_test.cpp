// The Debian package that cpack built: its dependencies are the shared
// libraries' packages, it has no maintainer scripts and carries what Debian
// asks for, it installs into a scratch root, runs from there and is removed
// again without leftovers; its programs are hardened and stripped, and
// lintian finds nothing to warn of.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/support.h"
#include "text/product.h"
#include "text/text.h"

namespace {

TEST(DebianPackage, installsIntoAScratchRootRunsAndIsRemovedWithoutLeftovers) {
  if (runShell("command -v dpkg-deb && command -v dpkg-shlibdeps").status != 0)
    GTEST_SKIP() << "no dpkg-deb or dpkg-shlibdeps";
  RunResult found = runShell("ls " + std::string(PACKAGE_FOLDER) + "zorvane_*.deb");
  ASSERT_EQ(found.lines().size(), 1u) << found.out;
  std::string deb = shellQuote(found.lines()[0]);
  EXPECT_EQ(runShell("dpkg-deb -f " + deb + " Package Version").out,
            "Package: zorvane\nVersion: " + versionText(versionNumber) + "\n");
  std::string depends = runShell("dpkg-deb -f " + deb + " Depends").out;
  for (const char* library : {"libfreeimage3", "libwxgtk3.2", "libcairo2", "libarchive13", "libc6"}) {
    SCOPED_TRACE(library);
    EXPECT_NE(depends.find(library), std::string::npos) << depends;
  }
  // The PCX files are the program's own encoding; DevIL is only the tests'.
  EXPECT_EQ(depends.find("libdevil"), std::string::npos) << depends;

  // No maintainer scripts: it ships no public library, so no ldconfig call.
  ASSERT_EQ(runShell("dpkg-deb --ctrl-tarfile " + deb + " | tar -t | sort").out, "./control\n./md5sums\n");

  // An empty package database of its own; the libraries are the machine's.
  TempFolder root;
  for (const char* folder : {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"})
    ASSERT_TRUE(createFolders(root.path + folder));
  writeFile(root.path + "var/lib/dpkg/status", "");
  writeFile(root.path + "var/lib/dpkg/available", "");
  std::string dpkg = "dpkg --root=" + shellQuote(root.path) +
                     " --force-not-root --force-script-chrootless --force-depends --log=/dev/null ";
  RunResult install = runShell(dpkg + "-i " + deb + " 2>&1");
  ASSERT_EQ(install.status, 0) << install.out;
  EXPECT_EQ(
      runShell("dpkg-query --admindir=" + shellQuote(root.path + "var/lib/dpkg") + " -W -f='${Status}' zorvane").out,
      "install ok installed");

  // What Debian looks for where it looks: the copyright and licences, the
  // changelog, the compressed manual page, the manual registered with
  // doc-base, zsh's completion among the packages'.
  for (const char* file : {"usr/share/doc/zorvane/copyright", "usr/share/doc/zorvane/landscape.LICENSE.txt",
                           "usr/share/doc/zorvane/changelog.gz", "usr/share/man/man1/zorvane.1.gz",
                           "usr/share/doc-base/zorvane", "usr/share/zsh/vendor-completions/_zorvane"}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(exists(root.path + file));
  }
  std::string copyright = readFile(root.path + "usr/share/doc/zorvane/copyright");
  for (const char* field :
       {"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n",
        "Files: *\nCopyright: 2026 the zorvane authors\nLicense: Expat\n",
        "Files: samples/landscape.jpg\nCopyright: 2010 Dave Perrett", "\nLicense: Expat\n Permission"}) {
    SCOPED_TRACE(field);
    EXPECT_NE(copyright.find(field), std::string::npos);
  }

  // It runs from the scratch root and finds its pieces there.
  std::string program = shellQuote(root.path + "usr/bin/zorvane");
  EXPECT_EQ(runShell(program + " -v").out, versionText(versionNumber) + "\n");
  TempFolder out;
  RunResult drawn =
      runShell(program + " -q -i " + shellQuote(root.path + "usr/share/zorvane/samples/landscape.jpg") + " -o " +
               shellQuote(out.path) + " --width=60 --height=60 --keep-aspect-ratio --fr-solid-top=4 --wm-text=x 2>&1");
  EXPECT_EQ(drawn.status, 0);
  EXPECT_EQ(drawn.out, "");
  EXPECT_TRUE(exists(out.file("landscape.pcx")));

  // Removed, nothing is left but the package database; purged, the database forgets it too.
  RunResult remove = runShell(dpkg + "-r zorvane 2>&1");
  ASSERT_EQ(remove.status, 0) << remove.out;
  EXPECT_EQ(
      runShell("cd " + shellQuote(root.path) + " && find . -mindepth 1 -not -path './var' -not -path './var/*'").out,
      "");
  RunResult purge = runShell(dpkg + "-P zorvane 2>&1");
  ASSERT_EQ(purge.status, 0) << purge.out;
  EXPECT_EQ(runShell("dpkg-query --admindir=" + shellQuote(root.path + "var/lib/dpkg") +
                     " -W -f='${Status}' zorvane 2>/dev/null")
                .out,
            "");
}

TEST(DebianPackage, itsProgramsAreHardenedAndStripped) {
  if (runShell("command -v dpkg-deb && command -v readelf").status != 0) GTEST_SKIP() << "no dpkg-deb or readelf";
  RunResult found = runShell("ls " + std::string(PACKAGE_FOLDER) + "zorvane_*.deb");
  ASSERT_EQ(found.lines().size(), 1u) << found.out;
  TempFolder files;
  ASSERT_EQ(runShell("dpkg-deb -x " + shellQuote(found.lines()[0]) + " " + shellQuote(files.path)).status, 0);
  const struct Case {
    const char* file;
    bool program;  // a program, at a random address, rather than the drawing module
  } cases[] = {{"usr/bin/zorvane", true},
               {"usr/lib/zorvane/zorvane-desktop", true},
               {"usr/lib/zorvane/zorvane-layers.so", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string file = shellQuote(files.path + c.file);
    std::string dynamic = runShell("readelf -dW " + file).out, segments = runShell("readelf -lW " + file).out;
    std::string sections = runShell("readelf -SW " + file).out,
                symbols = runShell("readelf -sW --dyn-syms " + file).out;
    EXPECT_NE(segments.find("GNU_RELRO"), std::string::npos);
    EXPECT_NE(dynamic.find("BIND_NOW"), std::string::npos);
    EXPECT_EQ(dynamic.find("PIE") != std::string::npos, c.program);
    EXPECT_NE(symbols.find("__stack_chk_fail"), std::string::npos);
    // The programs print with the fortified functions, which the
    // sanitizer build leaves to the sanitizers' own checks.
#ifndef ZORVANE_SANITIZE
    if (c.program) {
      EXPECT_NE(symbols.find("__snprintf_chk"), std::string::npos);
    }
#endif
    for (const char* section : {" .symtab ", " .debug_info ", " .comment "}) {
      SCOPED_TRACE(section);
      EXPECT_EQ(sections.find(section), std::string::npos);
    }
  }
}

TEST(DebianPackage, lintianFindsNoErrorOrWarning) {
  if (runShell("command -v lintian").status != 0) GTEST_SKIP() << "lintian is not installed";
  RunResult found = runShell("ls " + std::string(PACKAGE_FOLDER) + "zorvane_*.deb");
  ASSERT_EQ(found.lines().size(), 1u) << found.out;
  RunResult lintian =
      runShell("lintian --pedantic --info --fail-on error,warning " + shellQuote(found.lines()[0]) + " 2>/dev/null");
  EXPECT_EQ(lintian.status, 0) << lintian.out;
  for (const std::string& line : lintian.lines()) {
    SCOPED_TRACE(line);
    EXPECT_NE(line.compare(0, 3, "E: "), 0);
    EXPECT_NE(line.compare(0, 3, "W: "), 0);
  }
}

}  // namespace
