import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ImageLightboxComponent } from './image-lightbox.component';
import { CLOSE_AFTER_LEAVE_MS, OPEN_AFTER_HOVER_MS, OPEN_AFTER_TOUCH_MS, ReactionPickerComponent } from './reaction-picker.component';
import { ReportChoice } from './report';
import { ReportDialogComponent } from './report-dialog.component';

@Component({
  imports: [ReactionPickerComponent],
  template: `<app-reaction-picker [myReaction]="mine()" [disabled]="disabled()" (react)="events.push('react ' + $event)" (unreact)="events.push('unreact')" />`,
})
class PickerHost {
  readonly mine = signal<string | null>(null);
  readonly disabled = signal(false);
  readonly events: string[] = [];
}

@Component({
  imports: [ReportDialogComponent],
  template: `<app-report-dialog contentType="comment" contentId="k" communityId="c" [submitting]="submitting()" [error]="error()" (reported)="choices.push($event)" (cancel)="cancelled = cancelled + 1" />`,
})
class DialogHost {
  readonly submitting = signal(false);
  readonly error = signal('');
  readonly choices: ReportChoice[] = [];
  cancelled = 0;
}

@Component({
  imports: [ImageLightboxComponent],
  template: `<app-image-lightbox [images]="images()" [currentIndex]="start()" (close)="closed = closed + 1" />`,
})
class LightboxHost {
  readonly images = signal(['a.png', 'b.png', 'c.png']);
  readonly start = signal(0);
  closed = 0;
}

function render<T>(type: new () => T) {
  const fixture = TestBed.createComponent(type);
  fixture.detectChanges();
  const element = fixture.nativeElement as HTMLElement;
  return { fixture, element, host: fixture.componentInstance };
}

describe('reaction picker', () => {
  afterEach(() => vi.useRealTimers());

  it('opens after resting 200 ms, stays while the pointer reaches the row, and closes 150 ms after leaving', () => {
    vi.useFakeTimers();
    const { fixture, element } = render(PickerHost);
    const main = element.querySelector<HTMLButtonElement>('button.main')!;
    main.dispatchEvent(new MouseEvent('mouseenter'));
    vi.advanceTimersByTime(OPEN_AFTER_HOVER_MS - 1);
    fixture.detectChanges();
    expect(element.querySelector('.row')).toBeNull();
    vi.advanceTimersByTime(1);
    fixture.detectChanges();
    expect(element.querySelectorAll('.option')).toHaveLength(6);
    main.dispatchEvent(new MouseEvent('mouseleave'));
    element.querySelector('.row')!.dispatchEvent(new MouseEvent('mouseenter'));
    vi.advanceTimersByTime(CLOSE_AFTER_LEAVE_MS * 2);
    fixture.detectChanges();
    expect(element.querySelector('.row')).not.toBeNull();
    element.querySelector('.row')!.dispatchEvent(new MouseEvent('mouseleave'));
    fixture.detectChanges();
    expect(element.querySelector('.row')).toBeNull();
  });

  it('opens on a touch held 500 ms, not on a shorter one, and never while disabled', () => {
    vi.useFakeTimers();
    const { fixture, element, host } = render(PickerHost);
    const main = element.querySelector<HTMLButtonElement>('button.main')!;
    main.dispatchEvent(new Event('touchstart'));
    vi.advanceTimersByTime(OPEN_AFTER_TOUCH_MS - 100);
    main.dispatchEvent(new Event('touchend'));
    vi.advanceTimersByTime(1000);
    fixture.detectChanges();
    expect(element.querySelector('.row')).toBeNull();
    main.dispatchEvent(new Event('touchstart'));
    vi.advanceTimersByTime(OPEN_AFTER_TOUCH_MS);
    fixture.detectChanges();
    expect(element.querySelector('.row')).not.toBeNull();
    host.disabled.set(true);
    element.querySelector<HTMLButtonElement>('.option')!.click();
    fixture.detectChanges();
    main.dispatchEvent(new MouseEvent('mouseenter'));
    vi.advanceTimersByTime(OPEN_AFTER_HOVER_MS);
    fixture.detectChanges();
    expect(element.querySelector('.row')).toBeNull();
  });

  it.each([
    ['a click without a reaction likes', null, 'main', ['react ThumbsUp']],
    ['a click with a reaction takes it back', 'Heart', 'main', ['unreact']],
    ['choosing another reaction replaces it', 'Heart', 'Wow', ['react Wow']],
    ['choosing the current reaction takes it back', 'Heart', 'Love', ['unreact']],
  ])('%s', (_label, mine, target, events) => {
    vi.useFakeTimers();
    const { fixture, element, host } = render(PickerHost);
    host.mine.set(mine);
    fixture.detectChanges();
    if (target === 'main') {
      element.querySelector<HTMLButtonElement>('button.main')!.click();
    } else {
      element.querySelector<HTMLButtonElement>('button.main')!.dispatchEvent(new MouseEvent('mouseenter'));
      vi.advanceTimersByTime(OPEN_AFTER_HOVER_MS);
      fixture.detectChanges();
      element.querySelector<HTMLButtonElement>(`.option[title="${target}"]`)!.click();
    }
    fixture.detectChanges();
    expect(host.events).toEqual(events);
    expect(element.querySelector('.row')).toBeNull();
  });
});

describe('report dialog', () => {
  it('submits the chosen reason once a reason is picked, shows the host\'s failure and keeps the choice', () => {
    const { fixture, element, host } = render(DialogHost);
    expect(element.querySelector('h2')?.textContent).toBe('Report Comment');
    expect(element.querySelector('.subtitle')?.textContent).toBe('Why are you reporting this comment?');
    const submit = () => Array.from(element.querySelectorAll<HTMLButtonElement>('.actions button')).find((button) => /Submit/.test(button.textContent ?? ''))!;
    expect(submit().disabled).toBe(true);
    element.querySelectorAll<HTMLInputElement>('input[type="radio"]')[1]!.dispatchEvent(new Event('change'));
    const details = element.querySelector('textarea')!;
    details.value = 'again and again';
    details.dispatchEvent(new Event('input'));
    fixture.detectChanges();
    submit().click();
    expect(host.choices).toEqual([{ reason: 'harassment', details: 'again and again', communityId: 'c' }]);
    host.submitting.set(true);
    fixture.detectChanges();
    expect(submit().textContent?.trim()).toBe('Submitting...');
    (element.querySelector('.nw-dialog-backdrop') as HTMLElement).click();
    expect(host.cancelled).toBe(0);
    host.submitting.set(false);
    host.error.set('Failed to submit report');
    fixture.detectChanges();
    expect(element.querySelector('[role="alert"]')?.textContent).toBe('Failed to submit report');
    expect(submit().disabled).toBe(false);
  });
});

describe('image lightbox', () => {
  const key = (name: string) => document.dispatchEvent(new KeyboardEvent('keydown', { key: name }));

  it('steps with the arrow keys without wrapping and hides the arrow at each end', () => {
    const { fixture, element } = render(LightboxHost);
    expect(element.querySelector('.previous')).toBeNull();
    expect(element.querySelector('.counter')?.textContent).toBe('1 / 3');
    key('ArrowRight');
    key('ArrowRight');
    key('ArrowRight');
    fixture.detectChanges();
    expect(element.querySelector('.counter')?.textContent).toBe('3 / 3');
    expect(element.querySelector('.next')).toBeNull();
    expect(element.querySelector('img')?.getAttribute('src')).toBe('c.png');
  });

  it('shows neither arrows nor counter for one picture, and Escape closes', () => {
    const { fixture, element, host } = render(LightboxHost);
    host.images.set(['only.png']);
    fixture.detectChanges();
    expect(element.querySelectorAll('.nav, .counter')).toHaveLength(0);
    key('Escape');
    expect(host.closed).toBe(1);
  });
});
