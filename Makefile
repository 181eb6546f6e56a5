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

build: deps
	@for p in native win64 win32; do cmake --preset $$p >/dev/null && cmake --build --preset $$p || exit 1; done

# The shipped i686 files: the stripped copies the build leaves in
# build/win32/dist/, checked before they are copied.
dist: deps
	@cmake --preset win32 >/dev/null && cmake --build --preset win32
	@ctest --preset win32 -R '_dist$$' >/dev/null || { ctest --preset win32 -R '_dist$$'; exit 1; }
	@mkdir -p dist
	@cp build/win32/dist/* dist/
	@echo "Ready in dist/:" $$(cd dist && ls)

# The release archive release/vordhaven-tools-<version>.zip of the files in
# dist/, after checking it and that a second build at another path gives the
# same bytes.
release: dist
	@ctest --preset win32 -R '^release\.' || exit 1
	@mkdir -p release
	@cp build/win32/release/vordhaven-tools-$$(head -n 1 VERSION).zip release/
	@git diff --quiet HEAD 2>/dev/null || echo "Note: the working tree has changes that are not committed; this archive is no release of a commit."
	@git tag --points-at HEAD 2>/dev/null | grep -qx "v$$(head -n 1 VERSION)" || echo "Note: HEAD is not tagged v$$(head -n 1 VERSION)."
	@cd release && sha256sum vordhaven-tools-$$(head -n 1 ../VERSION).zip

# The fuzz targets for longer than make test runs them (FUZZ_SECONDS each).
FUZZ_SECONDS ?= 120
fuzz: deps
	@cmake --preset fuzz -DFUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null && cmake --build --preset fuzz
	@ctest --preset fuzz

# MD5 speed against md5sum and openssl md5, on this machine and, for the
# x86_64 Windows build, under Wine.
bench: deps
	@cmake --preset bench >/dev/null && cmake --build --preset bench
	@cmake --preset bench-win64 >/dev/null && cmake --build --preset bench-win64
	@scripts/bench.py

clean:
	rm -rf build dist release
