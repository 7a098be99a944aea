import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { EMOJI_CATEGORIES } from './emoji-categories';
import { EmojiGridSpot, emojiGridStep } from './emoji-grid-step';
import { EmojiPickerComponent } from './emoji-picker.component';
import { emojiPickerPosition } from './emoji-picker-placement';

describe('emoji picker placement', () => {
  it.each([
    ['above the button, right edges lined up', { top: 500, bottom: 530, right: 900 }, { top: 132, left: 548 }],
    ['below the button when there is no room above', { top: 200, bottom: 230, right: 900 }, { top: 238, left: 548 }],
    ['never past the left margin', { top: 500, bottom: 530, right: 100 }, { top: 132, left: 8 }],
  ])('%s', (_label, button, position) => {
    expect(emojiPickerPosition(button)).toEqual(position);
  });
});

describe('emoji grid keys', () => {
  // Categories of 12, 40 and 27 emojis: rows of 8.
  const sizes = [12, 40, 27];
  it.each<[string, EmojiGridSpot, string, EmojiGridSpot | null]>([
    ['Right runs into the next category', { category: 0, index: 11 }, 'ArrowRight', { category: 1, index: 0 }],
    ['Left runs back to the previous one', { category: 1, index: 0 }, 'ArrowLeft', { category: 0, index: 11 }],
    ['Down keeps the column', { category: 1, index: 3 }, 'ArrowDown', { category: 1, index: 11 }],
    ['Down onto a short last row takes its last emoji', { category: 0, index: 6 }, 'ArrowDown', { category: 0, index: 11 }],
    ['Down from the last row enters the next category', { category: 0, index: 10 }, 'ArrowDown', { category: 1, index: 2 }],
    ['Up from the first row reaches the last row above', { category: 1, index: 7 }, 'ArrowUp', { category: 0, index: 11 }],
    ['the very first and last stay put', { category: 0, index: 0 }, 'ArrowUp', { category: 0, index: 0 }],
    ['End goes to the last emoji', { category: 0, index: 4 }, 'End', { category: 2, index: 26 }],
    ['other keys do nothing', { category: 0, index: 4 }, 'a', null],
  ])('%s', (_label, at, key, next) => {
    expect(emojiGridStep(sizes, at, key)).toEqual(next);
  });
});

@Component({
  imports: [EmojiPickerComponent],
  template: `<app-emoji-picker [position]="{ top: 40, left: 60 }" (picked)="events.push('picked ' + $event)" (closed)="events.push('closed')" />`,
})
class PickerHost {
  readonly events: string[] = [];
}

describe('app-emoji-picker', () => {
  async function render() {
    const fixture = TestBed.createComponent(PickerHost);
    fixture.detectChanges();
    await fixture.whenStable();
    return { fixture, element: fixture.nativeElement as HTMLElement, host: fixture.componentInstance };
  }

  it('shows the categories in order with all their emojis, placed where asked', async () => {
    const { element } = await render();
    expect(Array.from(element.querySelectorAll('.category')).map((heading) => heading.textContent)).toEqual(['Most Used', 'Smileys', 'Gestures', 'Hearts & Symbols', 'Objects']);
    expect(element.querySelectorAll('.emoji')).toHaveLength(EMOJI_CATEGORIES.reduce((sum, category) => sum + category.emojis.length, 0));
    const picker = element.querySelector<HTMLElement>('.picker')!;
    expect([picker.style.top, picker.style.left]).toEqual(['40px', '60px']);
  });

  it('takes the focus, moves by arrows, and reports the emoji chosen by keyboard or click', async () => {
    const { fixture, element, host } = await render();
    const focused = () => (document.activeElement as HTMLElement).textContent!.trim();
    expect(focused()).toBe('👍');
    document.activeElement!.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true }));
    document.activeElement!.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown', bubbles: true }));
    fixture.detectChanges();
    expect(focused()).toBe('💯');
    expect(element.querySelectorAll('.emoji[tabindex="0"]')).toHaveLength(1);
    (document.activeElement as HTMLElement).click();
    element.querySelectorAll<HTMLElement>('.tab')[4]!.click();
    expect(focused()).toBe('🏆');
    (document.activeElement as HTMLElement).click();
    expect(host.events).toEqual(['picked 💯', 'picked 🏆']);
  });

  it('closes on Escape and on a click beside it, not on a click inside', async () => {
    const { element, host } = await render();
    element.querySelector<HTMLElement>('.tabs')!.click();
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    element.querySelector<HTMLElement>('.backdrop')!.click();
    expect(host.events).toEqual(['closed', 'closed']);
  });
});
