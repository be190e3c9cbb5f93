// Everything the nlp library offers.
#pragma once
