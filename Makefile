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
	$(BUILD)/app/quirelta4817 $(if $(FOLDER),"$(FOLDER)",$(if $(wildcard $(BUILD)/demo),$(BUILD)/demo,))

test: deps
	cmake -S . -B $(BUILD) -G Ninja -DQUIRELTA_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
