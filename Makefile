# The two commands of the README. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
FOLDER ?=

.PHONY: run test deps configure-run configure-test

deps:
	@bash tools/install-deps.sh

run: deps
	cmake -S . -B $(BUILD) -G Ninja -DQUIRELTA_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)
	@# The demo folder is made by the build, so it is looked for only now.
	if [ -n "$(FOLDER)" ]; then $(BUILD)/app/quirelta4817 "$(FOLDER)"; \
	elif [ -d $(BUILD)/demo ]; then $(BUILD)/app/quirelta4817 $(BUILD)/demo; \
	else $(BUILD)/app/quirelta4817; fi

test: deps
	cmake -S . -B $(BUILD) -G Ninja -DQUIRELTA_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
