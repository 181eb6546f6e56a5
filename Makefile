# The two commands a player or modder needs: make test, make run.
# Everything else builds on the CMake presets in CMakePresets.json.
.PHONY: test test-fast run dist release build deps docs bench fuzz clean

test:
	@scripts/test.sh

# The portable tests and the fuzz targets only: a minute or two.
test-fast:
	@scripts/test.sh native fuzz

run:
	@scripts/run.sh

# Pictures of the settings tool's and the checker's windows for the README.
docs:
	@scripts/docs.sh

deps:
	@scripts/deps.sh

# The other targets check the packages once, and again when deps.sh changes.
DEPS_CHECKED := build/.deps-checked
$(DEPS_CHECKED): scripts/deps.sh
	@scripts/deps.sh
	@mkdir -p build && touch $@

build: $(DEPS_CHECKED)
	@for p in native win64 win32; do cmake --preset $$p >/dev/null && cmake --build --preset $$p || exit 1; done

# The shipped i686 files, installed stripped by the build's install rules
# once the build's own stripped copies (build/win32/dist/) pass their checks.
# dist/ is made anew: install keeps a file whose time is within a second of
# the program's.
dist: $(DEPS_CHECKED)
	@cmake --preset win32 >/dev/null && cmake --build --preset win32
	@ctest --preset win32 -R '_dist$$' >/dev/null || { ctest --preset win32 -R '_dist$$'; exit 1; }
	@rm -rf dist
	@cmake --install build/win32 --strip --prefix "$(CURDIR)/dist" >/dev/null
	@echo "Ready in dist/:" $$(cd dist && ls)

# The release: release/vordhaven-tools-<version>.zip of the files in dist/,
# the manifest of the installation they accept and SHA256SUMS, after checking
# the archive and that a second build at another path gives the same bytes.
# Refused for a build of the generated sample installation.
release: $(DEPS_CHECKED)
	@scripts/release

# The fuzz targets for longer than make test runs them (FUZZ_SECONDS each).
FUZZ_SECONDS ?= 120
fuzz: $(DEPS_CHECKED)
	@cmake --preset fuzz -DFUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null && cmake --build --preset fuzz
	@ctest --preset fuzz

# MD5 speed against md5sum and openssl md5, on this machine and, for the
# x86_64 Windows build, under Wine; the shipped i686 build's compression is
# estimated by a static model. Exit status 3 (make reports "Error 3"): too
# noisy to tell.
bench: $(DEPS_CHECKED)
	@cmake --preset bench >/dev/null && cmake --build --preset bench
	@cmake --preset bench-win64 >/dev/null && cmake --build --preset bench-win64
	@cmake --preset win32 >/dev/null && cmake --build --preset win32 --target integrity_core
	@scripts/bench.py

clean:
	rm -rf build dist release
